#include "core/common/DayNumber.h"
#include "core/settings/AppSettings.h"
#include "gui/DebtorGrid.h"
#include "gui/FileChooser.h"
#include "gui/TfrmMain.h"
#include "support/CreditorSettings.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

using Finding = DebtorTableModel::Finding;

class ScriptedChooser : public FileChooser
{
public:
    QString workbook, output;
    QString chooseWorkbook(QWidget*, const QString&) override { return workbook; }
    QString chooseOutput(QWidget*, const QString&) override { return output; }
};

// The relative luminance and contrast ratio of the web's accessibility guidelines.
double luminance(const QColor& colour)
{
    const auto linear
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& first, const QColor& second)
{
    const double a = luminance(first), b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette darkPalette()
{
    QPalette dark = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    return dark;
}

} // namespace

Q_DECLARE_METATYPE(Finding)

// The grid shows the worksheet: each row headed by its worksheet row, the rows the checks found fault with
// marked, and a line of the log leads to its row.
class TestGuiGrid : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        window = std::make_unique<TfrmMain>(prompts, chooser, clock);
        grid = window->findChild<DebtorGrid*>(QStringLiteral("DBGrid1"));
        log = window->findChild<QPlainTextEdit*>(QStringLiteral("mAnalyse"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // Each record is headed by its worksheet row, in full, below the title "Lijn".
    void rowHeadersGiveTheWorksheetRows_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("records");
        QTest::newRow("from row 2") << 2 << 3;
        QTest::newRow("from row 7") << 7 << 1;
        QTest::newRow("to the last row of a sheet") << 1048570 << 7;
    }
    void rowHeadersGiveTheWorksheetRows()
    {
        QFETCH(int, firstRow);
        QFETCH(int, records);
        DebtorList list;
        for (int record = 0; record < records; ++record) {
            list.append();
            list.assignText(Debtor::KlantID, QString::number(record));
        }
        list.post();
        window->debtors.replaceList(std::move(list), firstRow);
        QCoreApplication::processEvents();

        QHeaderView* rows = grid->verticalHeader();
        for (int record = 0; record < records; ++record)
            QCOMPARE(window->debtors.headerData(record, Qt::Vertical).toString(),
                QString::number(firstRow + record));
        // The last, longest number shows whole right of the room of the icon and the current row's mark.
        const QString last = QString::number(firstRow + records - 1);
        QVERIFY2(
            rows->width() >= rows->fontMetrics().horizontalAdvance(last) + rows->fontMetrics().height() + 9,
            qPrintable(QStringLiteral("%1 px for %2").arg(rows->width()).arg(last)));
        auto* corner = grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(corner);
        QVERIFY(corner->width() >= corner->fontMetrics().horizontalAdvance(QStringLiteral("Lijn")));
    }

    // A real import of a list with faults and warnings: the rows are tinted and marked, the lines of the log
    // about each row are its tooltip, and a line leads to its row by double-click and by Enter.
    void rowsWithFindingsAreMarkedAndReachedFromTheLog()
    {
        generate(QStringLiteral(ZELVORA_FIXTURES "/import/accounts.xlsx"));
        const DebtorTableModel& debtors = window->debtors;
        QCOMPARE(debtors.headerData(0, Qt::Vertical).toString(), QStringLiteral("2"));
        // Row 7 has a fault, row 14 a warning, row 8 neither (records 5, 12 and 6).
        QCOMPARE(debtors.findingOf(5), Finding::Fault);
        QCOMPARE(debtors.findingOf(12), Finding::Warning);
        QCOMPARE(debtors.findingOf(6), Finding::None);
        QCOMPARE(debtors.index(5, Debtor::Naam).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Lijn 7: Foutief IBAN-nummer."));
        QCOMPARE(debtors.headerData(12, Qt::Vertical, Qt::ToolTipRole).toString(),
            QStringLiteral("Lijn 14: Opgelet: BIC-code GEBABE20 is een testcode."));
        QVERIFY(!debtors.index(6, Debtor::Naam).data(Qt::ToolTipRole).isValid());

        // As drawn: the tint behind the cells, an icon in the row's header (none where nothing was found).
        grid->scrollToTop();
        QCoreApplication::processEvents();
        const QImage cells = grid->viewport()->grab().toImage();
        const auto cellFace = [&](int record) {
            const QRect cell = grid->visualRect(debtors.index(record, Debtor::Country));
            return cells.pixelColor(cell.right() - 3, cell.center().y());
        };
        QCOMPARE(cellFace(5).rgb(), DebtorGrid::findingColour(grid->palette(), Finding::Fault).rgb());
        QCOMPARE(cellFace(12).rgb(), DebtorGrid::findingColour(grid->palette(), Finding::Warning).rgb());
        QCOMPARE(cellFace(6).rgb(), grid->palette().color(QPalette::Base).rgb());
        QHeaderView* rows = grid->verticalHeader();
        const QImage headers = rows->viewport()->grab().toImage();
        const auto iconMiddle = [&](int record) {
            const int size = rows->fontMetrics().height();
            return headers.pixelColor(
                9 + size / 2, rows->sectionViewportPosition(record) + rows->sectionSize(record) / 2);
        };
        const QRgb face = rows->palette().color(QPalette::Button).rgb();
        QVERIFY(iconMiddle(5).rgb() != face);
        QVERIFY(iconMiddle(12).rgb() != face);
        QCOMPARE(iconMiddle(6).rgb(), face);

        QTextBlock fault = lineOfLog(QStringLiteral("Lijn 7: Foutief IBAN-nummer."));
        QTest::mouseDClick(log->viewport(), Qt::LeftButton, {},
            log->cursorRect(QTextCursor(fault)).center() + QPoint(20, 0));
        QCOMPARE(grid->currentIndex().row(), 5);

        log->setFocus();
        log->setTextCursor(
            QTextCursor(lineOfLog(QStringLiteral("Lijn 14: Opgelet: BIC-code GEBABE20 is een testcode."))));
        QTest::keyClick(log, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 12);
        QCOMPARE(QApplication::focusWidget(), log);

        // A line about no row leaves the grid where it is.
        log->setTextCursor(QTextCursor(log->document()->firstBlock()));
        QTest::keyClick(log, Qt::Key_Enter);
        QCOMPARE(grid->currentIndex().row(), 12);
    }

    // The warnings a run keeps in its summary lead to their rows as well.
    void summaryWarningsLeadToTheirRows()
    {
        QTemporaryDir folder;
        chooser.output = folder.filePath(QStringLiteral("incasso.xml"));
        generate(QStringLiteral(ZELVORA_FIXTURES "/generate/transliteration.xlsx"));
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes[0].kind, RecordingPrompts::Kind::Information);
        log->setFocus();
        log->setTextCursor(QTextCursor(
            lineOfLog(QStringLiteral("Lijn 8: Opgelet: klantnummer 'K_7' wordt geschreven als 'K7'."))));
        QTest::keyClick(log, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 6);
    }

    // Readable under the palette's text, and told apart from a plain row and from each other, in a light
    // and a dark palette alike.
    void findingColoursWorkInLightAndDarkPalettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
        QTest::newRow("dark") << darkPalette();
    }
    void findingColoursWorkInLightAndDarkPalettes()
    {
        QFETCH(QPalette, palette);
        const QColor text = palette.color(QPalette::Text);
        const QColor base = palette.color(QPalette::Base);
        const QColor fault = DebtorGrid::findingColour(palette, Finding::Fault);
        const QColor warning = DebtorGrid::findingColour(palette, Finding::Warning);
        QVERIFY2(contrast(text, fault) >= 4.5, qPrintable(fault.name()));
        QVERIFY2(contrast(text, warning) >= 4.5, qPrintable(warning.name()));
        for (const QColor& tint : { fault, warning }) {
            const int distance = std::abs(tint.red() - base.red()) + std::abs(tint.green() - base.green())
                + std::abs(tint.blue() - base.blue());
            QVERIFY2(distance >= 60, qPrintable(tint.name() + " on " + base.name()));
        }
        QVERIFY(std::abs(fault.hue() - warning.hue()) >= 25);
    }

private:
    void generate(const QString& workbook)
    {
        AppSettings = creditorSettings();
        AppSettings.SettingsFile = settingsFilePath(settingsFolder.path());
        chooser.workbook = workbook;
        if (chooser.output.isEmpty())
            chooser.output = settingsFolder.filePath(QStringLiteral("incasso.xml"));
        window->findChild<QPushButton*>(QStringLiteral("btnSelectXLS"))->click();
        window->findChild<QPushButton*>(QStringLiteral("btnSelectXML"))->click();
        prompts.boxes.clear();
        window->findChild<QPushButton*>(QStringLiteral("btnCreateXML"))->click();
        QCoreApplication::processEvents();
    }

    QTextBlock lineOfLog(const QString& text) const
    {
        for (QTextBlock line = log->document()->begin(); line.isValid(); line = line.next()) {
            if (line.text() == text)
                return line;
        }
        qFatal("no line %s in the log", qPrintable(text));
    }

    QTemporaryDir settingsFolder;
    RecordingPrompts prompts;
    ScriptedChooser chooser;
    ScriptedClock clock { { toDayNumber(QDateTime(QDate(2027, 1, 11), QTime(10, 15))) } };
    std::unique_ptr<TfrmMain> window;
    DebtorGrid* grid = nullptr;
    QPlainTextEdit* log = nullptr;
};

QTEST_MAIN(TestGuiGrid)
#include "test_gui_grid.moc"
