#include "core/common/DayNumber.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsKeys.h"
#include "gui/DateEdit.h"
#include "gui/DebtorGrid.h"
#include "gui/FileChooser.h"
#include "gui/FormLook.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"
#include "support/CreditorSettings.h"
#include "support/FileBytes.h"
#include "support/RecordingPrompts.h"
#include "support/SchemaValidator.h"
#include "support/ScriptedClock.h"
#include "support/SpecialFiles.h"
#include "support/SystemFiles.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the pickers from a script; an empty answer is a cancelled dialog.
class ScriptedChooser : public FileChooser
{
public:
    QString answer;
    QString askedFolder;
    QString chooseWorkbook(QWidget*, const QString& initialFolder) override
    {
        askedFolder = initialFolder;
        return answer;
    }
    QString chooseOutput(QWidget*, const QString& initialFolder) override
    {
        askedFolder = initialFolder;
        return answer;
    }
};

// Records the boxes together with the pointer the program shows while each is asked.
class CursorNotingPrompts : public RecordingPrompts
{
public:
    QList<Qt::CursorShape> cursors;
    void errorBox(const QString& text) override
    {
        note();
        RecordingPrompts::errorBox(text);
    }
    void informationBox(const QString& text) override
    {
        note();
        RecordingPrompts::informationBox(text);
    }
    bool confirm(const QString& text) override
    {
        note();
        return RecordingPrompts::confirm(text);
    }
    bool confirmDefaultNo(const QString& text) override
    {
        note();
        return RecordingPrompts::confirmDefaultNo(text);
    }

private:
    void note()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
    }
};

template <typename Widget> Widget* child(QWidget& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

} // namespace

class TestGuiMain : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        window = std::make_unique<TfrmMain>(prompts, chooser, clock);
        prompts.boxes.clear();
        prompts.cursors.clear();
    }
    void cleanup() { window.reset(); }

    void firstStart()
    {
        QVERIFY2(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvora.ini")),
            "a settings file beside the test program spoils the first start");
        QCOMPARE(AppSettings.AppFolder, QCoreApplication::applicationDirPath());
        // No settings file beside the program: the user's configuration folder, the output in his documents
        // folder (the home folder of a user without one).
        QCOMPARE(AppSettings.SettingsFile, userFolders().configuration + QStringLiteral("/Zelvora.ini"));
        QCOMPARE(AppSettings.DocumentsFolder, userFolders().documents);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zelvora v1.2 (27/01/2014)"));
        QCOMPARE(child<QLineEdit>(*window, "eExcelFilename")->text(), QString());
        QCOMPARE(child<QLineEdit>(*window, "eXMLFilename")->text(),
            QDir::toNativeSeparators(userFolders().documents + QStringLiteral("/output.xml")));
        auto* date = child<DateEdit>(*window, "eDebitDate");
        QCOMPARE(date->date(), QDate(2027, 1, 18));
        QCOMPARE(date->text(), QLocale().toString(QDate(2027, 1, 18), DateEdit::displayFormat()));
        // The built-in defaults would be refused: the log says where to begin.
        QCOMPARE(child<QPlainTextEdit>(*window, "mAnalyse")->toPlainText(),
            QStringLiteral("Vul eerst de parameters in (menu Parameters)."));
        QCOMPARE(window->debtors.rowCount(), 0);
    }

    void startWithTheCreditorFilledIn()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvora.ini");
        const auto removeIt = qScopeGuard([&] { QFile::remove(path); });
        writeSettings(creditorSettings(), path, SettingsGroup::Creditor);
        TfrmMain started(prompts, chooser, clock);
        QCOMPARE(child<QPlainTextEdit>(started, "mAnalyse")->toPlainText(), QString());
    }

    // The date proposed at start-up is a week ahead, on a day the bank collects.
    void proposedDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("proposed");
        QTest::newRow("Friday") << QDate(2027, 1, 8) << QDate(2027, 1, 15);
        QTest::newRow("Sunday: the Sunday after, then Monday") << QDate(2027, 1, 10) << QDate(2027, 1, 18);
        QTest::newRow("before Christmas: past 25 and 26 December and the weekend")
            << QDate(2026, 12, 18) << QDate(2026, 12, 28);
        QTest::newRow("before Easter: Good Friday, the weekend and Easter Monday")
            << QDate(2027, 3, 19) << QDate(2027, 3, 30);
    }
    void proposedDate()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, proposed);
        const ScriptedClock clockOfThatDay({ toDayNumber(today) + 0.5 });
        TfrmMain other(prompts, chooser, clockOfThatDay);
        QCOMPARE(child<DateEdit>(other, "eDebitDate")->date(), proposed);
    }

    // A settings file that cannot be read is reported at start-up like any failed command, and the window
    // opens all the same.
    void unreadableSettingsAreReported()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvora.ini");
        if (!makePipe(path))
            QSKIP("this system has no pipe that stands in a folder");
        const auto removeIt = qScopeGuard([&] { QFile::remove(path); });
        CursorNotingPrompts startPrompts;
        const TfrmMain started(startPrompts, chooser, clock);
        QCOMPARE(startPrompts.boxes,
            (QList<RecordingPrompts::Box> { { RecordingPrompts::Kind::Error,
                QStringLiteral("Het instellingenbestand \"%1\" is geen gewoon bestand.").arg(path) } }));
        QVERIFY(started.findChild<QLineEdit*>(QStringLiteral("eXMLFilename")));
    }

    void panelControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("workbook edit") << "eExcelFilename" << QRect(152, 9, 377, 21) << "";
        QTest::newRow("workbook picker") << "btnSelectXLS" << QRect(536, 9, 75, 25) << "Selecteer...";
        QTest::newRow("output edit") << "eXMLFilename" << QRect(152, 40, 377, 21) << "";
        QTest::newRow("output picker") << "btnSelectXML" << QRect(536, 40, 75, 25) << "Selecteer...";
        QTest::newRow("date") << "eDebitDate" << QRect(730, 27, 91, 21) << "";
        QTest::newRow("generate") << "btnCreateXML" << QRect(840, 9, 153, 58) << "Genereer XML bestand";
    }
    void panelControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        window->show();
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY(widget);
        // As drawn where the window's font is Tahoma 8 pt, else scaled for the font.
        const QRect scaled = FormScale(formFont()).rect(geometry);
        QCOMPARE(widget->geometry(), scaled);
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), text);
        // The panel does not lay its controls out again when the window grows.
        window->resize(1400, 900);
        QCoreApplication::processEvents();
        QCOMPARE(widget->geometry(), scaled);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("workbook") << "Label3" << QPoint(47, 12) << "Excel bron bestand";
        QTest::newRow("output") << "Label2" << QPoint(47, 43) << "XML bestandsnaam";
        QTest::newRow("date") << "Label1" << QPoint(640, 30) << "Debiteer-datum";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        auto* label = window->findChild<QLabel*>(name);
        QVERIFY(label);
        // Sized to its text, a caption keeps its left edge and its middle height when scaled.
        const FormScale scale(formFont());
        QCOMPARE(label->x(), scale.horizontal(position.x()));
        QVERIFY(
            qAbs(label->geometry().center().y() - scale.rect({ position, label->size() }).center().y()) <= 1);
        QCOMPARE(label->text(), text);
    }

    void windowLayout()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const FormScale scale(formFont());
        QCOMPARE(window->width(), scale.horizontal(1038));
        QCOMPARE(window->height() - window->menuBar()->height(), scale.vertical(612));
        QCOMPARE(child<QWidget>(*window, "Panel1")->height(), scale.vertical(73));
        QVERIFY(child<QWidget>(*window, "mAnalyse")->width() >= scale.horizontal(281));
        QCOMPARE(child<QSplitter>(*window, "Splitter1")->handleWidth(), 3);
        QCOMPARE(child<QStatusBar>(*window, "StatusBar1")->height(), scale.vertical(19));
        auto* notice = child<QLabel>(*window, "StatusPanel");
        QCOMPARE(notice->width(), scale.horizontal(200));
        QVERIFY(notice->text().contains(QStringLiteral("Zelvora")));
        QVERIFY(window->font().pointSize() == 8);
    }

    void fileNameEditsAndLogTakeNoTyping()
    {
        for (const char* name : { "eExcelFilename", "eXMLFilename" }) {
            auto* edit = child<QLineEdit>(*window, name);
            QVERIFY(edit->isReadOnly());
            QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
            QCOMPARE(edit->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));
        }
        auto* log = child<QPlainTextEdit>(*window, "mAnalyse");
        QVERIFY(log->isReadOnly());
        QVERIFY(!(log->focusPolicy() & Qt::TabFocus));
        QCOMPARE(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    void tabOrder()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        child<QWidget>(*window, "eDebitDate")->setFocus();
        QStringList order { QApplication::focusWidget()->objectName() };
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(
            order, QStringList({ "eDebitDate", "btnCreateXML", "btnSelectXML", "btnSelectXLS", "DBGrid1" }));
    }

    // The captions with their access letters (for the menus, their first; the history's menu its second, Help
    // having the H), and the shortcuts.
    void menu()
    {
        QStringList captions;
        QList<QKeySequence> accessLetters;
        QList<QKeySequence> shortcuts;
        for (QAction* menuAction : window->menuBar()->actions()) {
            for (QAction* action : QList<QAction*> { menuAction } + menuAction->menu()->actions()) {
                if (action->isSeparator())
                    continue;
                captions << action->text().remove(u'&');
                accessLetters << QKeySequence::mnemonic(action->text());
                shortcuts << action->shortcut();
            }
        }
        QCOMPARE(captions,
            QStringList({ "File", "Nieuwe debiteurenlijst…", "Afdrukken…", "Afsluiten", "Parameters",
                "Parameters", "Historiek", "Historiek", "Help", "Handleiding", "Over ons" }));
        QCOMPARE(accessLetters,
            (QList<QKeySequence> { Qt::ALT | Qt::Key_F, Qt::ALT | Qt::Key_N, Qt::ALT | Qt::Key_D,
                Qt::ALT | Qt::Key_A, Qt::ALT | Qt::Key_P, Qt::ALT | Qt::Key_P, Qt::ALT | Qt::Key_I,
                Qt::ALT | Qt::Key_H, Qt::ALT | Qt::Key_H, Qt::ALT | Qt::Key_H, Qt::ALT | Qt::Key_O }));
        QCOMPARE(shortcuts,
            (QList<QKeySequence> { {}, QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_P),
                QKeySequence(Qt::CTRL | Qt::Key_Q), {}, {}, {}, {}, {}, QKeySequence(Qt::Key_F1), {} }));

        window->show();
        child<QAction>(*window, "Exit1")->trigger();
        QVERIFY(!window->isVisible());
    }

    // Alt and a letter open a menu and type nothing into the date; Ctrl+Q ends the program.
    void keyboardOpensTheMenus_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("menu"); // the menu that opens, if any
        QTest::newRow("Alt+F") << QKeySequence(Qt::ALT | Qt::Key_F) << "File1";
        QTest::newRow("Alt+P") << QKeySequence(Qt::ALT | Qt::Key_P) << "Parameters1";
        QTest::newRow("Alt+I") << QKeySequence(Qt::ALT | Qt::Key_I) << "Historiek1";
        QTest::newRow("Alt+H") << QKeySequence(Qt::ALT | Qt::Key_H) << "Help1";
        QTest::newRow("Alt+K, no menu's letter") << QKeySequence(Qt::ALT | Qt::Key_K) << "";
    }
    void keyboardOpensTheMenus()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, menu);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* date = child<DateEdit>(*window, "eDebitDate");
        date->setFocus();
        const QString before = date->text();
        QTest::keySequence(date, key);
        QCOMPARE(date->text(), before);
        for (QAction* each : window->menuBar()->actions())
            QCOMPARE(each->menu()->isVisible(), each->menu()->objectName() == menu);
        if (!menu.isEmpty())
            child<QMenu>(*window, qPrintable(menu))->close();
    }
    void ctrlQEndsTheProgram()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        child<DateEdit>(*window, "eDebitDate")->setFocus();
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window->isVisible());
    }

    void menuOpensTheDialogsModally()
    {
        QTemporaryDir folder;
        TfrmParameters parameters(prompts, window.get());
        TfrmAbout about(window.get());
        window->setDialogs(parameters, about);
        window->show();
        AppSettings.SettingsFile = settingsFilePath(folder.path());
        const QString workbook = child<QLineEdit>(*window, "eExcelFilename")->text();
        const QString output = child<QLineEdit>(*window, "eXMLFilename")->text();

        QWidget* seen = nullptr;
        QTimer::singleShot(0, [&] {
            seen = QApplication::activeModalWidget();
            parameters.findChild<QLineEdit*>(QStringLiteral("eInitgPty_Nm"))
                ->setText(QStringLiteral("Nieuwe vzw"));
            parameters.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        });
        child<QAction>(*window, "Parameters2")->trigger();
        QCOMPARE(seen, &parameters);
        QCOMPARE(AppSettings.InitgPty_Nm, QStringLiteral("Nieuwe vzw"));
        // The creditor data does not reach the file-name edits.
        QCOMPARE(child<QLineEdit>(*window, "eExcelFilename")->text(), workbook);
        QCOMPARE(child<QLineEdit>(*window, "eXMLFilename")->text(), output);

        QTimer::singleShot(0, [&] {
            seen = QApplication::activeModalWidget();
            about.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        });
        child<QAction>(*window, "About1")->trigger();
        QCOMPARE(seen, &about);
    }

    void grid()
    {
        auto* grid = child<DebtorGrid>(*window, "DBGrid1");
        QCOMPARE(grid->model(), &window->debtors);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid->tabKeyNavigation());
        QVERIFY(grid->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QVERIFY(qobject_cast<RecordIndicator*>(grid->verticalHeader()));
        const QList<int> widths { 63, 163, 139, 168, 59, -1, -1, -1, -1, 81, 200, -1 };
        const FormScale scale(formFont());
        for (int column = 0; column < widths.size(); ++column) {
            if (widths[column] > 0)
                QCOMPARE(grid->columnWidth(column), scale.horizontal(widths[column]));
        }
    }

    void titleUnderTheMouseLightsUp()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QHeaderView* titles = child<DebtorGrid>(*window, "DBGrid1")->horizontalHeader();
        // A point of a title's face, away from its text.
        const auto face = [titles](int column) {
            return titles->viewport()->grab().toImage().pixelColor(
                titles->sectionViewportPosition(column) + 3, titles->height() / 2);
        };
        const QColor plain = face(Debtor::Naam);
        QCOMPARE(face(Debtor::Adres1), plain);

        QTest::mouseMove(titles->viewport(),
            QPoint(titles->sectionViewportPosition(Debtor::Naam) + 20, titles->height() / 2));
        QTRY_VERIFY(face(Debtor::Naam) != plain);
        QCOMPARE(face(Debtor::Adres1), plain);

        QTest::mouseMove(titles->viewport(),
            QPoint(titles->sectionViewportPosition(Debtor::Adres1) + 20, titles->height() / 2));
        QTRY_VERIFY(face(Debtor::Adres1) != plain);
        QCOMPARE(face(Debtor::Naam), plain);

        QTest::mouseMove(child<QPlainTextEdit>(*window, "mAnalyse"), QPoint(20, 20));
        QTRY_COMPARE(face(Debtor::Adres1), plain);
    }

    void gridKeepsTheUsersColumnsAcrossAnImport()
    {
        auto* grid = child<DebtorGrid>(*window, "DBGrid1");
        grid->setColumnWidth(1, 250);
        grid->horizontalHeader()->moveSection(0, 3);
        DebtorList debtors;
        debtors.append();
        debtors.post();
        window->debtors.replaceList(std::move(debtors));
        QCOMPARE(grid->columnWidth(1), 250);
        QCOMPARE(grid->horizontalHeader()->visualIndex(0), 3);
    }

    void pickers_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("edit");
        QTest::newRow("workbook") << "btnSelectXLS"
                                  << "eExcelFilename";
        QTest::newRow("output") << "btnSelectXML"
                                << "eXMLFilename";
    }
    void pickers()
    {
        QFETCH(QString, picker);
        QFETCH(QString, edit);
        auto* button = window->findChild<QPushButton*>(picker);
        auto* field = window->findChild<QLineEdit*>(edit);
        field->setText(QStringLiteral("/data/debtors.xlsx"));

        chooser.answer.clear();
        button->click();
        QCOMPARE(chooser.askedFolder, QStringLiteral("/data"));
        QCOMPARE(field->text(), QStringLiteral("/data/debtors.xlsx"));

        chooser.answer = QStringLiteral("/elsewhere/new name.xml");
        button->click();
        QCOMPARE(field->text(), QDir::toNativeSeparators(QStringLiteral("/elsewhere/new name.xml")));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void dateEditReadsTheLocalesShortDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("Belgium") << QLocale(QLocale::Dutch, QLocale::Belgium) << "5/01/2027"
                                 << QDate(2027, 1, 5);
        // The short format there has a two-digit year; the field asks for all four.
        QTest::newRow("United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "1/5/2027" << QDate(2027, 1, 5);
        QTest::newRow("not a date") << QLocale(QLocale::Dutch, QLocale::Belgium) << "5/13/2027" << QDate();
    }
    void dateEditReadsTheLocalesShortDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        const QLocale before;
        QLocale::setDefault(locale);
        auto* edit = child<DateEdit>(*window, "eDebitDate");
        edit->clear();
        QTest::keyClicks(edit, typed);
        const QDate read = edit->date();
        QLocale::setDefault(before);
        QCOMPARE(read, date);
    }

    void dateEditMayHoldNoDate()
    {
        auto* date = child<DateEdit>(*window, "eDebitDate");
        date->setDate(QDate());
        QCOMPARE(date->text(), QString());
        QVERIFY(date->date().isNull());

        date->setText(QStringLiteral("no date at all"));
        QVERIFY(date->date().isNull());

        const QDate picked(2031, 2, 28);
        date->showCalendar();
        QVERIFY(date->calendar()->isVisible());
        date->calendar()->setSelectedDate(picked);
        emit date->calendar()->clicked(picked);
        QVERIFY(!date->calendar()->isVisible());
        QCOMPARE(date->date(), picked);
    }

    void generateFromAWorkbook()
    {
        QTemporaryDir folder;
        useCreditor(folder.path());
        // Chosen as the system's dialogs give a name and shown as the system writes one.
        const QString workbook
            = QDir::toNativeSeparators(QStringLiteral(ZELVORA_FIXTURES "/generate/two_blocks.xlsx"));
        const QString output = QDir::toNativeSeparators(folder.filePath(QStringLiteral("incasso.xml")));
        choose("btnSelectXLS", workbook);
        choose("btnSelectXML", output);

        child<QPushButton>(*window, "btnCreateXML")->click();

        using Box = RecordingPrompts::Box;
        QCOMPARE(prompts.boxes,
            QList<Box>({ Box { RecordingPrompts::Kind::Information,
                "Bestand " + output + " aangemaakt.\n"
                    + "Zet vóór de volgende inning 2 lijnen van FRST op RCUR in de werkmap." } }));
        QCOMPARE(prompts.cursors, QList<Qt::CursorShape>({ Qt::WaitCursor }));
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(child<QPlainTextEdit>(*window, "mAnalyse")->toPlainText().split(QLatin1Char('\n')),
            QStringList({ "Analyse van Excel bestand:", workbook, "********************",
                "FRST domicilieringen:", "     Aantal: 2", "     Bedrag: 65.00", "", "RCUR domicilieringen:",
                "     Aantal: 1", "     Bedrag: 12.50", "", "Totaal:", "     Aantal: 3", "     Bedrag: 77.50",
                "", "Debiteerdatum: " + QLocale().toString(QDate(2027, 1, 18), QLocale::ShortFormat),
                "Schuldeiser: De Vries Sport vzw", "XML-versie: pain.008.001.02",
                "Geproduceerd XML bestand: " + output }));

        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("<?xml"));
        QCOMPARE(bytes.count("<DrctDbtTxInf>"), 3);
        ZELVORA_VERIFY_DOCUMENT(bytes);

        auto* grid = child<DebtorGrid>(*window, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->currentIndex().row(), 2);

        TAppSettings stored;
        ReadSettings(stored, settingsFilePath(folder.path()));
        QCOMPARE(stored.Excelfilename, workbook);
        QCOMPARE(stored.XMLOutputFilename, output);
    }

    // A run with warnings: the closing box says to read them, the log shows them before the summary.
    void generateWithWarnings()
    {
        QTemporaryDir folder;
        useCreditor(folder.path());
        const QString output = QDir::toNativeSeparators(folder.filePath(QStringLiteral("incasso.xml")));
        choose("btnSelectXLS", QStringLiteral(ZELVORA_FIXTURES "/generate/transliteration.xlsx"));
        choose("btnSelectXML", output);

        child<QPushButton>(*window, "btnCreateXML")->click();

        using Box = RecordingPrompts::Box;
        QCOMPARE(prompts.boxes,
            QList<Box>({ Box { RecordingPrompts::Kind::Information,
                "Bestand " + output + " aangemaakt.\n"
                    + "Zet vóór de volgende inning 2 lijnen van FRST op RCUR in de werkmap.\n"
                    + "Lees de opmerkingen in het analyseverslag." } }));
        const QStringList log = child<QPlainTextEdit>(*window, "mAnalyse")->toPlainText().split(u'\n');
        QCOMPARE(log.at(3), QStringLiteral("Lijn 8: Opgelet: klantnummer 'K_7' wordt geschreven als 'K7'."));
        QCOMPARE(log.at(4), QStringLiteral("FRST domicilieringen:"));
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(output));
    }

    // The same list a second time: the window asks first, and only Yes writes it; the question's text is the
    // history's line.
    void sameListTwiceAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void sameListTwiceAsks()
    {
        QFETCH(bool, answer);
        QTemporaryDir folder;
        useCreditor(folder.path());
        const QString workbook
            = QDir::toNativeSeparators(QStringLiteral(ZELVORA_FIXTURES "/generate/two_blocks.xlsx"));
        const QString first = QDir::toNativeSeparators(folder.filePath(QStringLiteral("januari.xml")));
        choose("btnSelectXLS", workbook);
        choose("btnSelectXML", first);
        child<QPushButton>(*window, "btnCreateXML")->click();
        prompts.boxes.clear();

        const QString second = QDir::toNativeSeparators(folder.filePath(QStringLiteral("nogmaals.xml")));
        choose("btnSelectXML", second);
        prompts.scriptConfirm({ answer });
        child<QPushButton>(*window, "btnCreateXML")->click();

        QVERIFY(!prompts.boxes.isEmpty());
        QCOMPARE(prompts.boxes.first().kind, RecordingPrompts::Kind::ConfirmDefaultNo);
        QVERIFY(prompts.boxes.first().text.startsWith("Opgelet: deze lijst werd al geïnd: bestand " + first));
        QVERIFY(prompts.boxes.first().text.endsWith("\n\nToch een nieuw XML bestand maken?"));
        QCOMPARE(prompts.boxes.size(), answer ? 2 : 1);
        QCOMPARE(QFile::exists(second), answer);
        const QStringList log = child<QPlainTextEdit>(*window, "mAnalyse")->toPlainText().split(u'\n');
        QCOMPARE(
            log.last(), answer ? "Geproduceerd XML bestand: " + second : "Er werd geen XML bestand gemaakt.");
    }

    // Told before anything is written, not after the document.
    void generateRefusesASettingsFileWithTwoNames()
    {
        QTemporaryDir folder;
        useCreditor(folder.path());
        writeSettings(AppSettings, AppSettings.SettingsFile, SettingsGroup::Creditor);
        if (!makeHardLink(AppSettings.SettingsFile, folder.filePath(QStringLiteral("Kopie.ini"))))
            QSKIP("this file system has no hard links");
        const QByteArray settingsBefore = readFileBytes(AppSettings.SettingsFile);
        const QString output = folder.filePath(QStringLiteral("incasso.xml"));
        choose("btnSelectXLS", QStringLiteral(ZELVORA_FIXTURES "/generate/two_blocks.xlsx"));
        choose("btnSelectXML", output);

        child<QPushButton>(*window, "btnCreateXML")->click();

        QCOMPARE(prompts.boxes,
            QList<RecordingPrompts::Box>({ { RecordingPrompts::Kind::Error,
                QStringLiteral(
                    "Het instellingenbestand %1 heeft meer dan één naam (harde koppeling); Zelvora "
                    "kan het niet bijwerken zonder die namen van elkaar te scheiden. Vervang het "
                    "door een kopie met één naam en probeer opnieuw.")
                    .arg(AppSettings.SettingsFile) } }));
        QVERIFY(!QFile::exists(output));
        QCOMPARE(readFileBytes(AppSettings.SettingsFile), settingsBefore);
        QCOMPARE(window->debtors.rowCount(), 0);
    }

    void generateReportsWhatTheImportThrows()
    {
        QTemporaryDir folder;
        useCreditor(folder.path());
        choose("btnSelectXLS", folder.filePath(QStringLiteral("missing.xlsx")));
        choose("btnSelectXML", folder.filePath(QStringLiteral("incasso.xml")));

        child<QPushButton>(*window, "btnCreateXML")->click();

        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes[0].kind, RecordingPrompts::Kind::Error);
        QVERIFY(prompts.boxes[0].text.endsWith(QLatin1Char('.')));
        // The report comes after the command has ended, under the ordinary pointer.
        QCOMPARE(prompts.cursors, QList<Qt::CursorShape>({ Qt::ArrowCursor }));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("incasso.xml"))));
    }

    void generateWithoutADate()
    {
        QTemporaryDir folder;
        AppSettings.SettingsFile = settingsFilePath(folder.path());
        choose("btnSelectXLS", QStringLiteral(ZELVORA_FIXTURES "/generate/two_blocks.xlsx"));
        choose("btnSelectXML", folder.filePath(QStringLiteral("incasso.xml")));
        child<DateEdit>(*window, "eDebitDate")->setDate(QDate());

        child<QPushButton>(*window, "btnCreateXML")->click();

        using Box = RecordingPrompts::Box;
        QCOMPARE(prompts.boxes,
            QList<Box>({ Box { RecordingPrompts::Kind::Error, "Debiteerdatum is geen geldige datum." } }));
        QCOMPARE(window->debtors.rowCount(), 0);
    }

private:
    // A creditor the bank accepts, kept in folder; a first start has only placeholders.
    static void useCreditor(const QString& folder)
    {
        AppSettings = creditorSettings();
        AppSettings.SettingsFile = settingsFilePath(folder);
    }

    void choose(const char* picker, const QString& path)
    {
        chooser.answer = path;
        child<QPushButton>(*window, picker)->click();
    }

    CursorNotingPrompts prompts;
    ScriptedChooser chooser;
    // Every window here opens on Monday 11 January 2027 at 10:15.
    ScriptedClock clock { { toDayNumber(QDateTime(QDate(2027, 1, 11), QTime(10, 15))) } };
    std::unique_ptr<TfrmMain> window;
};

QTEST_MAIN(TestGuiMain)
#include "test_gui_main.moc"
