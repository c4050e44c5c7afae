#include "core/common/DayNumber.h"
#include "core/settings/AppSettings.h"
#include "gui/DebtorGrid.h"
#include "gui/DebtorTableModel.h"
#include "gui/FileChooser.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"
#include "support/CreditorSettings.h"
#include "support/RecordingPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

class FixedChooser : public FileChooser
{
public:
    QString workbook;
    QString chooseWorkbook(QWidget*, const QString&) override { return workbook; }
    QString chooseOutput(QWidget*, const QString&) override { return QString(); }
};

QString nameOf(const QLabel& label)
{
    if (!label.objectName().isEmpty())
        return label.objectName();
    return label.text();
}

} // namespace

// What the windows show fits in them with the fonts this machine has: the captions, the log's lines of
// asterisks and what the grid's columns usually hold.
class TestGuiFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        main = std::make_unique<TfrmMain>(prompts, chooser, clock);
        parameters = std::make_unique<TfrmParameters>(prompts, main.get());
        about = std::make_unique<TfrmAbout>(main.get());
        main->setDialogs(*parameters, *about);
        for (QWidget* window : { static_cast<QWidget*>(main.get()), static_cast<QWidget*>(parameters.get()),
                 static_cast<QWidget*>(about.get()) }) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }
    void cleanupTestCase()
    {
        about.reset();
        parameters.reset();
        main.reset();
    }

    void captionsFit_data()
    {
        QTest::addColumn<QLabel*>("label");
        for (QWidget* window : { static_cast<QWidget*>(main.get()), static_cast<QWidget*>(parameters.get()),
                 static_cast<QWidget*>(about.get()) }) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->window() == window && label->isVisible())
                    QTest::addRow("%s: %s", qPrintable(window->objectName()), qPrintable(nameOf(*label)))
                        << label;
            }
        }
    }
    void captionsFit()
    {
        QFETCH(QLabel*, label);
        const QRect box = label->contentsRect();
        if (label->pixmap().isNull()) {
            const QFontMetrics metrics(label->font());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= box.width(),
                qPrintable(QStringLiteral("%1 px of text in %2 px")
                               .arg(metrics.horizontalAdvance(label->text()))
                               .arg(box.width())));
            QVERIFY(metrics.height() <= box.height());
        } else {
            QVERIFY(label->pixmap().width() <= box.width() && label->pixmap().height() <= box.height());
        }

        const QWidget* parent = label->parentWidget();
        QVERIFY2(parent->rect().contains(label->geometry()), "the label runs past the edge of what holds it");
        // Two pixels apart at least, so that the text does not touch its neighbour.
        const QRect reach = label->geometry().adjusted(-2, 0, 2, 0);
        for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other->isVisible() && !other->isWindow())
                QVERIFY2(!reach.intersects(other->geometry()),
                    qPrintable(QStringLiteral("touches %1").arg(other->objectName())));
        }
    }

    // Ten errors and more end the log with two lines of 52 asterisks; each stays one line.
    void separatorLinesStayWhole()
    {
        AppSettings = creditorSettings();
        AppSettings.SettingsFile = settingsFilePath(QDir::tempPath());
        chooser.workbook = QStringLiteral(ZELVORA_FIXTURES "/import/errors_11.xlsx");
        main->findChild<QPushButton*>(QStringLiteral("btnSelectXLS"))->click();
        main->findChild<QPushButton*>(QStringLiteral("btnCreateXML"))->click();
        QCoreApplication::processEvents();

        auto* log = main->findChild<QPlainTextEdit*>(QStringLiteral("mAnalyse"));
        int separators = 0;
        for (QTextBlock line = log->document()->begin(); line.isValid(); line = line.next()) {
            if (line.text() != QString(52, u'*'))
                continue;
            ++separators;
            QCOMPARE(line.layout()->lineCount(), 1);
        }
        QCOMPARE(separators, 2);
    }

    void gridColumnsShowTheirUsualContents_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("Belgian IBAN") << int(Debtor::IBAN) << "BE71096123456769" << 0.0;
        QTest::newRow("Dutch IBAN") << int(Debtor::IBAN) << "NL91ABNA0417164300" << 0.0;
        QTest::newRow("French IBAN") << int(Debtor::IBAN) << "FR1420041010050500013M02606" << 0.0;
        QTest::newRow("33-character IBAN") << int(Debtor::IBAN) << "RU0204452560040702810412345678901" << 0.0;
        QTest::newRow("DOM80 mandate") << int(Debtor::DOM80) << "123456789012" << 0.0;
        QTest::newRow("BIC with branch") << int(Debtor::BIC) << "BBRUBEBB010" << 0.0;
        QTest::newRow("amount") << int(Debtor::Bedrag) << "" << 98765.43;
        QTest::newRow("signature date")
            << int(Debtor::Handtekening) << "" << toDayNumber(QDate(2013, 11, 28));
        QTest::newRow("KlantID title") << int(Debtor::KlantID) << "" << 0.0;
        QTest::newRow("Handtekening title") << int(Debtor::Handtekening) << "" << 0.0;
    }
    void gridColumnsShowTheirUsualContents()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(double, value);
        // Amounts and dates as a Belgian user sees them.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium));
        DebtorList debtors;
        debtors.append();
        if (field == Debtor::Bedrag)
            debtors.assignReal(Debtor::Bedrag, value);
        else if (field == Debtor::Handtekening && value != 0.0)
            debtors.assignDateTime(Debtor::Handtekening, value);
        else if (!text.isEmpty())
            debtors.assignText(Debtor::Field(field), text);
        debtors.post();
        main->debtors.replaceList(std::move(debtors));
        QAbstractItemView* grid = main->findChild<DebtorGrid*>(QStringLiteral("DBGrid1"));
        auto* table = static_cast<DebtorGrid*>(grid);
        QVERIFY2(grid->sizeHintForColumn(field) <= table->columnWidth(field),
            qPrintable(QStringLiteral("%1 px wanted, %2 px wide")
                           .arg(grid->sizeHintForColumn(field))
                           .arg(table->columnWidth(field))));
        QVERIFY(table->horizontalHeader()->sectionSizeHint(field) <= table->columnWidth(field));
        QLocale::setDefault(QLocale::system());
    }

    // Made as small as it goes, a window still shows each of its fields and buttons whole; at its drawn size
    // they keep their places (the layout tests of each window).
    void smallestSizeShowsEveryControl_data()
    {
        QTest::addColumn<QWidget*>("window");
        QTest::newRow("main window") << static_cast<QWidget*>(main.get());
        QTest::newRow("parameters") << static_cast<QWidget*>(parameters.get());
    }
    void smallestSizeShowsEveryControl()
    {
        QFETCH(QWidget*, window);
        const QSize drawn = window->size();
        window->resize(100, 100);
        QVERIFY(window->width() < drawn.width());
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool worksWith = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
                || qobject_cast<QPushButton*>(control);
            if (!worksWith || control->window() != window || !control->isVisible())
                continue;
            const QRect shown(control->mapTo(window, QPoint()), control->size());
            QVERIFY2(window->rect().contains(shown), qPrintable(control->objectName()));
            QCOMPARE(control->visibleRegion().boundingRect(), control->rect());
        }
        window->resize(drawn);
    }

private:
    RecordingPrompts prompts;
    FixedChooser chooser;
    SystemClock clock;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmParameters> parameters;
    std::unique_ptr<TfrmAbout> about;
};

QTEST_MAIN(TestGuiFit)
#include "test_gui_fit.moc"
