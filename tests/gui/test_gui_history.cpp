/*
 * Drives the history window against a real database that init() fills by making two XML files, one
 * in January 2027 and one in February. Each test starts from a rebuilt folder, database and
 * window, so one test may remove a file without touching the next. The questions the window asks
 * go to a recorder that outlives it: a test queues its answer before it presses a button and reads
 * the question afterwards. The figures expected follow from the two fixture workbooks and the
 * fixed time of each run.
 */
#include "core/common/DayNumber.h"
#include "core/generate/GenerateCommand.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "gui/TfrmHistory.h"
#include "support/CreditorSettings.h"
#include "support/ElementTexts.h"
#include "support/FolderCatcher.h"
#include "support/RecordingLog.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Never returns null: qFatal ends the whole test program on a wrong name or type, so callers use
// the result without a check.
template <typename Widget> Widget* child(QWidget& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Reads the display role, so the text compared is the one the user sees, already formatted for the
// locale.
QString cell(QTableView& grid, int row, int column)
{
    return grid.model()->index(row, column).data().toString();
}

// The macro must be a string literal, because it is joined to the folder name at compile time.
QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/history/") + name; }

} // namespace

// The history window over a real history of two files: the list, a file's transactions, the search, the
// folder and the removal of a file from the history.
class TestGuiHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_history;
    QString m_january;
    QString m_february;
    // Each call of generate() overwrites this, so it holds February's id only because init() makes
    // that file last.
    QString m_februaryMsgId;

    // A run of the window's kind on day, with the history in the test's folder.
    void generate(const QString& workbook, const QString& output, QDate day)
    {
        // Everything a run needs is local to it, so the two runs share nothing but the history
        // file.
        TAppSettings settings = creditorSettings();
        ImportedDebtors debtors;
        ImportResult imported;
        QString document;
        RecordingLog log;
        RecordingPrompts prompts;
        const ScriptedClock clock({ toDayNumber(QDateTime(day, QTime(10, 15))) });
        GenerateContext context { settings, m_dir.filePath(u"Zelvora.ini"_s), debtors, imported, &document,
            log, prompts, clock, nullptr, m_history };
        // The collection date is four days after the run: 8 February gives 12 February, the date
        // the list must show.
        QVERIFY(GenerateXml(workbook, output, toDayNumber(day.addDays(4)), context));
        // value(0) gives an empty string, not a crash, when the document has no such element.
        m_februaryMsgId = elementTexts(document, u"MsgId"_s).value(0);
    }

private slots:
    // The texts expected below, such as 177,50 with its comma, hold only under this locale, so it
    // is set before the first window is made.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        // This deletes the folder itself too, not just its contents, so mkpath() has to make it
        // again before anything is written.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_history = m_dir.filePath(u"historiek.sqlite"_s);
        m_january = m_dir.filePath(u"januari.xml"_s);
        m_february = m_dir.filePath(u"februari.xml"_s);
        // The order matters: the tests take February as the newest file, at row 0, and January as
        // row 1.
        generate(fixture(u"history_list.xlsx"_s), m_january, QDate(2027, 1, 11));
        generate(fixture(u"history_new_members.xlsx"_s), m_february, QDate(2027, 2, 8));
        // The recorder is kept from test to test, so boxes of the previous one would spoil the
        // counts.
        prompts.boxes.clear();
        window = std::make_unique<TfrmHistory>(prompts);
        window->setHistoryFile(m_history);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Takes the window down before the next init() deletes the folder with the history it was
    // showing.
    void cleanup() { window.reset(); }

    void listsTheFilesNewestFirst()
    {
        auto& files = *child<QTableView>(*window, "gridFiles");
        QCOMPARE(files.model()->rowCount(), 2);
        QStringList titles;
        for (int column = 0; column < files.model()->columnCount(); ++column)
            titles << files.model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles,
            (QStringList {
                u"Aangemaakt"_s, u"Debiteerdatum"_s, u"Bestand"_s, u"Versie"_s, u"Aantal"_s, u"Totaal"_s }));
        // Row 0 is the February run: made on the 8th at 10:15, collected on the 12th, seven
        // transactions of 177,50 together.
        QStringList newest;
        for (int column = 0; column < 6; ++column)
            newest << cell(files, 0, column);
        QCOMPARE(newest,
            (QStringList {
                QLocale().toString(QDateTime(QDate(2027, 2, 8), QTime(10, 15)), QLocale::ShortFormat),
                QLocale().toString(QDate(2027, 2, 12), QLocale::ShortFormat),
                QDir::toNativeSeparators(m_february), u"pain.008.001.02"_s, u"7"_s, u"177,50"_s }));
        QCOMPARE(cell(files, 1, 2), QDir::toNativeSeparators(m_january));
        QCOMPARE(child<QLabel>(*window, "lblHistory")->text(), QDir::toNativeSeparators(m_history));
    }

    // The file chosen shows its transactions below, in the list's order.
    void showsTheChosenFilesTransactions()
    {
        auto& files = *child<QTableView>(*window, "gridFiles");
        auto& transactions = *child<QTableView>(*window, "gridTransactions");
        // Nothing was clicked yet, so the newest file is the one chosen on opening: February's
        // seven rows, then January's five after selectRow(1).
        QCOMPARE(transactions.model()->rowCount(), 7);
        files.selectRow(1);
        QCOMPARE(transactions.model()->rowCount(), 5);
        // The third row starts with 4, so the first column is not simply the row's position in the
        // list.
        QStringList third;
        for (int column = 0; column < transactions.model()->columnCount(); ++column)
            third << cell(transactions, 2, column);
        QCOMPARE(third,
            (QStringList { u"4"_s, u"H3"_s, u"Zoe Maes"_s, u"BE62510007547061"_s, u"40,00"_s, u"RCUR"_s,
                u"Mndt-H3"_s, QLocale().toString(QDate(2023, 1, 2), QLocale::ShortFormat),
                u"Lidgeld januari"_s }));
    }

    // By customer number, name (as typed, accents and all) or IBAN (in groups): the files that hold one, and
    // the chosen file's transactions that match.
    void searchFindsFilesAndTransactions_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("firstCustomer"); // of the chosen file's transactions shown
        QTest::newRow("customer number") << u"H7"_s << 1 << u"H7"_s;
        // The transaction itself shows the name as Zoe Maes, so the accent typed here must not
        // prevent the match.
        QTest::newRow("name") << u"Zoë"_s << 2 << u"H3"_s;
        QTest::newRow("IBAN") << u"BE43 0689"_s << 2 << u"H4"_s;
        QTest::newRow("nobody") << u"Janssen-Peeters"_s << 0 << QString();
    }
    void searchFindsFilesAndTransactions()
    {
        QFETCH(QString, search);
        QFETCH(int, files);
        QFETCH(QString, firstCustomer);
        auto& fileGrid = *child<QTableView>(*window, "gridFiles");
        auto& transactions = *child<QTableView>(*window, "gridTransactions");
        // As typed: each change waits for a pause before the history is searched.
        child<QLineEdit>(*window, "eSearch")->setText(search);
        // The newest file shows seven transactions before the search, so a count of 1 or 0 proves
        // that the delayed search has run. The file list can then be compared without waiting.
        QTRY_COMPARE(transactions.model()->rowCount(), files == 0 ? 0 : 1);
        QCOMPARE(fileGrid.model()->rowCount(), files);
        if (files > 0)
            QCOMPARE(cell(transactions, 0, 1), firstCustomer);
        QCOMPARE(child<QPushButton>(*window, "btnRemove")->isEnabled(), files > 0);
    }

    void opensTheChosenFilesFolder()
    {
        // Must exist before the click, as it takes the URL that would otherwise go to the desktop.
        FolderCatcher desktop;
        child<QPushButton>(*window, "btnOpenFolder")->click();
        QCOMPARE(desktop.opened, QList<QUrl> { QUrl::fromLocalFile(QFileInfo(m_february).absolutePath()) });
    }

    // Only Yes takes the file out of the history, No being the default; the XML file stays.
    void removesAFileOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void removesAFileOnlyWhenTheUserSaysSo()
    {
        QFETCH(bool, answer);
        // The question is asked inside click(), so its answer has to be queued first.
        prompts.scriptConfirm({ answer });
        child<QPushButton>(*window, "btnRemove")->click();
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes[0].kind, RecordingPrompts::Kind::ConfirmDefaultNo);
        // Only the start of the text is fixed. Both arguments go in with one arg() call, so a
        // percent sign in the path cannot be taken for a place marker.
        QVERIFY(
            prompts.boxes[0].text.startsWith(u"Het bestand %1 (MsgId %2) uit de historiek verwijderen?"_s.arg(
                QDir::toNativeSeparators(m_february), m_februaryMsgId)));
        auto& files = *child<QTableView>(*window, "gridFiles");
        QCOMPARE(files.model()->rowCount(), answer ? 1 : 2);
        // After Yes, January moves up to row 0; after No, February is still there.
        QCOMPARE(cell(files, 0, 2), QDir::toNativeSeparators(answer ? m_january : m_february));
        QVERIFY(QFileInfo::exists(m_february));
        // Open again, the window reads the history as it is now.
        window->hide();
        window->show();
        QCOMPARE(files.model()->rowCount(), answer ? 1 : 2);
    }

    // Tab goes from the search through both lists to the buttons; the buttons' letters press them.
    void keyboardReachesEverything()
    {
        // Follows the focus chain itself instead of sending Tab keys, so the window need not be
        // active.
        QWidget* focus = child<QLineEdit>(*window, "eSearch");
        QStringList order;
        for (int step = 0; step < 6; ++step) {
            order << focus->objectName();
            focus = focus->nextInFocusChain();
            // The chain also holds labels and inner parts of the lists, which take no focus or are
            // hidden; these are passed over.
            while (focus->focusPolicy() == Qt::NoFocus || !focus->isVisibleTo(window.get()))
                focus = focus->nextInFocusChain();
        }
        QCOMPARE(order,
            (QStringList { u"eSearch"_s, u"gridFiles"_s, u"gridTransactions"_s, u"btnOpenFolder"_s,
                u"btnRemove"_s, u"btnClose"_s }));
        QCOMPARE(child<QPushButton>(*window, "btnOpenFolder")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_M));
        QCOMPARE(child<QPushButton>(*window, "btnRemove")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_V));
        QCOMPARE(child<QPushButton>(*window, "btnClose")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
        // Enter presses no button: no file is taken out by a stray key.
        QTest::keyClick(child<QTableView>(*window, "gridFiles"), Qt::Key_Return);
        QVERIFY(prompts.boxes.isEmpty());
        // Escape is sent to the window, not to a button, and closes it as a dialog.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Before the first file there is no history: the window says so and offers nothing to do.
    void noHistoryYet()
    {
        // The window reads its history when it is shown, so it is hidden before the path changes
        // and shown again after.
        window->hide();
        const QString none = m_dir.filePath(u"leeg/historiek.sqlite"_s);
        window->setHistoryFile(none);
        window->show();
        QCOMPARE(child<QTableView>(*window, "gridFiles")->model()->rowCount(), 0);
        QCOMPARE(child<QLabel>(*window, "lblHistory")->text(),
            u"De historiek %1 is er nog niet: er werd nog geen bestand gemaakt."_s.arg(
                QDir::toNativeSeparators(none)));
        QVERIFY(!child<QPushButton>(*window, "btnRemove")->isEnabled());
        // Looking at a missing history must not create it, nor does its folder exist.
        QVERIFY(!QFileInfo::exists(none));
    }

private:
    // Declared before the window that uses it, so it is destroyed after it.
    RecordingPrompts prompts;
    std::unique_ptr<TfrmHistory> window;
};

QTEST_MAIN(TestGuiHistory)
#include "test_gui_history.moc"
