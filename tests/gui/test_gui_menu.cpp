#include "core/common/DayNumber.h"
#include "core/settings/AppSettings.h"
#include "core/settings/RecentWorkbooks.h"
#include "core/settings/SettingsKeys.h"
#include "gui/FileChooser.h"
#include "gui/GuideWindow.h"
#include "gui/TfrmMain.h"
#include "support/CreditorSettings.h"
#include "support/DebtorRecords.h"
#include "support/FileBytes.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>

using namespace Qt::Literals::StringLiterals;
using Box = RecordingPrompts::Box;
using Kind = RecordingPrompts::Kind;

namespace {

// Answers the dialogs from a script: the names given, a PDF file for the printer.
class ScriptedChooser : public FileChooser
{
public:
    QString workbook, newWorkbook, pdf;
    QString chooseWorkbook(QWidget*, const QString&) override { return workbook; }
    QString chooseOutput(QWidget*, const QString&) override { return {}; }
    QString chooseNewWorkbook(QWidget*, const QString&) override { return newWorkbook; }
    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return !pdf.isEmpty();
    }
};

} // namespace

// The commands of the menus File and Help.
class TestGuiMenu : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        window = std::make_unique<TfrmMain>(prompts, chooser, clock);
        // In place of what the window read at its start.
        AppSettings = creditorSettings();
        AppSettings.SettingsFile = settingsFilePath(folder.path());
        prompts.boxes.clear();
        prompts.writtenFiles.clear();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
    }

    // A new list in the layout of the parameters becomes the workbook to generate from, and one of the
    // recent ones; generating from it reads the example row, which the bank would refuse.
    void newDebtorListIsTheWorkbookToFillIn()
    {
        const QString path = folder.filePath(u"leden 2027.xlsx"_s);
        chooser.newWorkbook = path;
        action("NewDebtorList1")->trigger();

        const QString shown = QDir::toNativeSeparators(path);
        QCOMPARE(prompts.boxes,
            QList<Box>({ { Kind::Information,
                u"Debiteurenlijst %1 aangemaakt.\nVervang de voorbeeldlijn door uw debiteuren en sla de werkmap op."_s
                    .arg(shown) } }));
        QCOMPARE(prompts.writtenFiles, QStringList { path });
        QCOMPARE(window->findChild<QLineEdit*>(u"eExcelFilename"_s)->text(), shown);
        TAppSettings stored;
        ReadSettings(stored, AppSettings.SettingsFile);
        QCOMPARE(recentWorkbooks(stored), QStringList { shown });

        prompts.boxes.clear();
        window->findChild<QPushButton*>(u"btnCreateXML"_s)->click();
        QCOMPARE(debtorRecords(window->debtors).size(), 1);
        QCOMPARE(debtorRecords(window->debtors)[0].mid(0, 2),
            (QStringList { u"0001"_s, u"Voorbeeld - vervang deze lijn"_s }));
        QVERIFY(window->findChild<QPlainTextEdit*>(u"mAnalyse"_s)
                    ->toPlainText()
                    .contains(u"Lijn 2: Foutief IBAN-nummer."_s));
    }

    // A name the dialog gave without ".xlsx" gets it; a file that then stands there is left alone.
    void newDebtorListNeverReplacesAFileNobodyWasAskedAbout()
    {
        const QString taken = folder.filePath(u"lijst.xlsx"_s);
        writeFileBytes(taken, "a list of someone else");
        chooser.newWorkbook = folder.filePath(u"lijst"_s);
        action("NewDebtorList1")->trigger();
        QCOMPARE(prompts.boxes,
            QList<Box>({ { Kind::Error,
                u"Bestand %1 bestaat al en werd NIET overschreven."_s.arg(
                    QDir::toNativeSeparators(taken)) } }));
        QCOMPARE(readFileBytes(taken), QByteArray("a list of someone else"));
    }

    // The log goes to the printer the dialog set up; a PDF is written whole, in place of an older one.
    void printsTheLogAsPdf()
    {
        // Nothing to print while the log is empty (a first start fills it with a word on the parameters).
        window->findChild<QPlainTextEdit*>(u"mAnalyse"_s)->clear();
        QVERIFY(!action("Print1")->isEnabled());
        chooser.workbook = QStringLiteral(ZELVORA_FIXTURES "/import/errors_11.xlsx");
        window->findChild<QPushButton*>(u"btnSelectXLS"_s)->click();
        window->findChild<QPushButton*>(u"btnCreateXML"_s)->click();
        QVERIFY(action("Print1")->isEnabled());

        chooser.pdf = folder.filePath(u"verslag.pdf"_s);
        writeFileBytes(chooser.pdf, "an older report");
        const auto files = [this] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };
        const QStringList filesBefore = files();
        prompts.boxes.clear();
        action("Print1")->trigger();
        QVERIFY(prompts.boxes.isEmpty());
        const QByteArray pdf = readFileBytes(chooser.pdf);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // A page at least: "/Type /Page" stands for each page and once more in "/Type /Pages".
        QVERIFY(pdf.count("/Type /Page") > pdf.count("/Type /Pages"));
        // Nothing of the printing left behind.
        QCOMPARE(files(), filesBefore);
    }

    // The File menu lists the recent workbooks, newest first, each under its number; one that is gone is
    // dropped with a word, from the menu and the settings file.
    void recentWorkbooksInTheMenu()
    {
        const QString kept = folder.filePath(u"leden & vrienden.xlsx"_s);
        writeFileBytes(kept, "a list");
        const QString gone = folder.filePath(u"vorig jaar.xlsx"_s);
        rememberRecentWorkbook(AppSettings, gone);
        rememberRecentWorkbook(AppSettings, kept);
        writeSettings(AppSettings, AppSettings.SettingsFile, SettingsGroup::RecentWorkbooks);

        QCOMPARE(recentCaptions(),
            QStringList({ u"&1 "_s + QDir::toNativeSeparators(kept).replace(u'&', u"&&"_s),
                u"&2 "_s + QDir::toNativeSeparators(gone) }));
        recentAction(1)->trigger();
        QCOMPARE(window->findChild<QLineEdit*>(u"eExcelFilename"_s)->text(), QDir::toNativeSeparators(kept));
        QVERIFY(prompts.boxes.isEmpty());

        recentAction(2)->trigger();
        QCOMPARE(prompts.boxes,
            QList<Box>({ { Kind::Information,
                u"Het bestand %1 bestaat niet meer; het werd uit de lijst van recente werkmappen gehaald."_s
                    .arg(QDir::toNativeSeparators(gone)) } }));
        QCOMPARE(window->findChild<QLineEdit*>(u"eExcelFilename"_s)->text(), QDir::toNativeSeparators(kept));
        QCOMPARE(recentCaptions().size(), 1);
        TAppSettings stored;
        ReadSettings(stored, AppSettings.SettingsFile);
        QCOMPARE(recentWorkbooks(stored), QStringList { kept });
    }

    // F1 and Help > Handleiding open the guide that ships in the program; Escape closes it.
    void guideOpens_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F1") << true;
        QTest::newRow("Help > Handleiding") << false;
    }
    void guideOpens()
    {
        QFETCH(bool, byKey);
        if (byKey)
            QTest::keyClick(window.get(), Qt::Key_F1);
        else
            action("Guide1")->trigger();
        auto* guide = window->findChild<GuideWindow*>();
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QCOMPARE(guide->windowTitle(), u"Handleiding"_s);
        QCOMPARE(guide->browser()->source(), GuideWindow::source);
        const QString text = guide->browser()->toPlainText();
        for (const QString& heading : { u"Een eerste incasso, stap voor stap"_s,
                 u"De werkmap: kolommen en vormen"_s, u"FRST en RCUR"_s, u"Meldingen in het analyseverslag"_s,
                 u"Het XML-bestand bij de bank"_s, u"Waar de instellingen en de bestanden staan"_s })
            QVERIFY2(text.contains(heading), qPrintable(heading));
        QTest::keyClick(guide, Qt::Key_Escape);
        QVERIFY(!guide->isVisible());
    }

    // Every link of the guide's table of contents leads to a place in it.
    void guideLinksLeadSomewhere()
    {
        action("Guide1")->trigger();
        QTextDocument* document = window->findChild<GuideWindow*>()->browser()->document();
        QStringList targets, anchors;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QTextCharFormat format = piece.fragment().charFormat();
                if (!format.anchorHref().isEmpty())
                    targets << format.anchorHref();
                anchors << format.anchorNames();
            }
        }
        QVERIFY(targets.size() >= 7);
        for (const QString& target : std::as_const(targets)) {
            QVERIFY2(target.startsWith(u'#'), qPrintable(target));
            QVERIFY2(anchors.contains(target.mid(1)), qPrintable(target));
        }
    }

private:
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }

    // The menu's list as it shows when it opens.
    QStringList recentCaptions() const
    {
        auto* file = window->findChild<QMenu*>(u"File1"_s);
        emit file->aboutToShow();
        QStringList captions;
        for (QAction* each : file->actions()) {
            if (each->objectName().startsWith(u"RecentWorkbook"_s))
                captions << each->text();
        }
        return captions;
    }
    QAction* recentAction(int number) const
    {
        return window->findChild<QAction*>(u"RecentWorkbook%1"_s.arg(number));
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    ScriptedChooser chooser;
    ScriptedClock clock { { toDayNumber(QDateTime(QDate(2027, 1, 11), QTime(10, 15))) } };
    std::unique_ptr<TfrmMain> window;
};

QTEST_MAIN(TestGuiMenu)
#include "test_gui_menu.moc"
