#include "core/common/DayNumber.h"
#include "core/common/ZelvoraError.h"
#include "core/generate/CheckCommand.h"
#include "core/generate/GenerateCommand.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryRecords.h"
#include "core/history/SqliteDatabase.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "core/platform/FileNames.h"
#include "support/CreditorSettings.h"
#include "support/ElementTexts.h"
#include "support/FileBytes.h"
#include "support/RecordingLog.h"
#include "support/RecordingPrompts.h"
#include "support/SchemaValidator.h"
#include "support/ScriptedClock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include "support/ChildProcess.h"
#include "support/OtherUser.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;
using Box = RecordingPrompts::Box;
using Kind = RecordingPrompts::Kind;

namespace {

QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/history/") + name; }

// The tests' runs happen at 10:15 on their day: by default 11 January 2027, collecting on the 15th.
const QDate today(2027, 1, 11);
const QDate collection(2027, 1, 15);

QString shortDate(QDate date) { return QLocale().toString(date, QLocale::ShortFormat); }

// The closing box's lines after its first, for history_list.xlsx.
const QString twoFirstCollections
    = u"\nZet vóór de volgende inning 2 lijnen van FRST op RCUR in de werkmap."_s;
const QString readTheLog = u"\nLees de opmerkingen in het analyseverslag."_s;

// What the main window (or the command-line tool) owns around one generate run, with the history of folder.
struct Run
{
    explicit Run(const QString& folder, QDate day = today)
        : settingsFile(folder + u"/Zelvora.ini"_s)
        , historyFile(folder + u"/historiek.sqlite"_s)
        , clock({ toDayNumber(QDateTime(day, QTime(10, 15))) })
    {
    }

    bool generate(const QString& workbook, const QString& output, QDate date = collection,
        CollectedAgain again = CollectedAgain::Write)
    {
        GenerateContext context { settings, settingsFile, debtors, imported, &document, log, prompts, clock,
            nullptr, historyFile, again };
        return GenerateXml(workbook, output, toDayNumber(date), context);
    }

    bool check(const QString& workbook)
    {
        GenerateContext context { settings, settingsFile, debtors, imported, nullptr, log, prompts, clock,
            nullptr, historyFile };
        return checkList(workbook, collection, context);
    }

    // The log's lines that hold text.
    QStringList linesWith(const QString& text) const { return log.lines.filter(text); }

    TAppSettings settings = creditorSettings();
    QString settingsFile;
    QString historyFile;
    ImportedDebtors debtors;
    ImportResult imported;
    QString document;
    RecordingLog log;
    RecordingPrompts prompts;
    ScriptedClock clock;
};

// The files recorded in the history at path, newest first.
QList<RecordedFile> recordedFiles(const QString& path)
{
    OpenedHistory opened = openHistory({ path, false, {}, {} });
    return opened.database ? HistoryRecords(*opened.database).files() : QList<RecordedFile>();
}

// The one number a statement of the history at path gives.
qint64 numberOf(const QString& path, const char* sql)
{
    SqliteDatabase database(libraryFileName(path), SQLITE_OPEN_READWRITE);
    return database.pragmaNumber(sql);
}

QString integrityOf(const QString& path)
{
    SqliteDatabase database(libraryFileName(path), SQLITE_OPEN_READWRITE);
    SqliteStatement check = database.prepare("PRAGMA integrity_check");
    return check.step() ? check.text(0) : QString();
}

QString sameCollectionLine(const QString& file, QDate written, QDate collected)
{
    return u"Opgelet: deze lijst werd al geïnd: bestand %1 van %2, debiteerdatum %3, 5 domicilieringen, "
           u"totaal "
           "127.50."_s.arg(file, shortDate(written), shortDate(collected));
}

#ifdef Q_OS_LINUX
// A mount namespace of the calling process's own, whose mounts no other process sees: root's own, or that
// of a user namespace where the process is root (its user and group mapped to themselves).
bool enterOwnMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto write = [](const char* file, const QByteArray& text) {
            QFile map(QString::fromLatin1(file));
            return map.open(QIODevice::WriteOnly) && map.write(text) == text.size();
        };
        if (!write("/proc/self/setgroups", "deny")
            || !write("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !write("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
#endif

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_first; // the output of the first run
    QString m_second;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_first = path(u"januari.xml"_s);
        m_second = path(u"nogmaals.xml"_s);
    }

    // The same list twice: the window asks, No the default; the command-line tool refuses unless --again.
    void sameListTwice_data()
    {
        QTest::addColumn<int>("again");
        QTest::addColumn<bool>("answer"); // to the window's question
        QTest::addColumn<bool>("written");
        QTest::newRow("window, No") << int(CollectedAgain::Ask) << false << false;
        QTest::newRow("window, Yes") << int(CollectedAgain::Ask) << true << true;
        QTest::newRow("command line") << int(CollectedAgain::Refuse) << false << false;
        QTest::newRow("command line, --again") << int(CollectedAgain::Write) << false << true;
    }
    void sameListTwice()
    {
        QFETCH(int, again);
        QFETCH(bool, answer);
        QFETCH(bool, written);
        QVERIFY(Run(m_dir.path()).generate(fixture(u"history_list.xlsx"_s), m_first));

        Run second(m_dir.path());
        if (again == int(CollectedAgain::Ask))
            second.prompts.scriptConfirm({ answer });
        QCOMPARE(
            second.generate(fixture(u"history_list.xlsx"_s), m_second, collection, CollectedAgain(again)),
            written);

        const QString line = sameCollectionLine(m_first, today, collection);
        QCOMPARE(second.linesWith(u"deze lijst"_s), QStringList { line });
        QList<Box> boxes;
        if (again == int(CollectedAgain::Ask))
            boxes << Box { Kind::ConfirmDefaultNo, line + u"\n\nToch een nieuw XML bestand maken?"_s };
        if (again == int(CollectedAgain::Refuse))
            boxes << Box { Kind::Error, line };
        if (written) {
            boxes << Box { Kind::Information,
                u"Bestand "_s + m_second + u" aangemaakt."_s + twoFirstCollections + readTheLog };
        }
        QCOMPARE(second.prompts.boxes, boxes);
        QCOMPARE(QFileInfo::exists(m_second), written);
        if (!written)
            QCOMPARE(second.log.lines.last(), u"Er werd geen XML bestand gemaakt."_s);
        QCOMPARE(recordedFiles(second.historyFile).size(), written ? 2 : 1);
        // A run that wrote nothing leaves nothing of its own behind.
        QCOMPARE(numberOf(second.historyFile, "SELECT count(*) FROM runs"), written ? 2 : 1);
    }

    // The mandates with their amounts and payment references, for the greater part in one earlier file of the
    // creditor, collected within 45 days of it.
    void sameCollectionOrNot_data()
    {
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("creditorId");
        QTest::addColumn<bool>("same");
        const QString ours = creditorSettings().CdtrSchmeId_Id_PrvtId_Othr_Id;
        QTest::newRow("the same list") << u"history_list.xlsx"_s << collection << ours << true;
        QTest::newRow("one amount changed") << u"history_amount_changed.xlsx"_s << collection << ours << true;
        QTest::newRow("new members") << u"history_new_members.xlsx"_s << collection << ours << false;
        QTest::newRow("the next month's references")
            << u"history_next_month.xlsx"_s << collection << ours << false;
        QTest::newRow("45 days on") << u"history_list.xlsx"_s << collection.addDays(45) << ours << true;
        QTest::newRow("46 days on") << u"history_list.xlsx"_s << collection.addDays(46) << ours << false;
        QTest::newRow("another creditor")
            << u"history_list.xlsx"_s << collection << u"BE86ZZZ0987654394"_s << false;
    }
    void sameCollectionOrNot()
    {
        QFETCH(QString, workbook);
        QFETCH(QDate, date);
        QFETCH(QString, creditorId);
        QFETCH(bool, same);
        QVERIFY(Run(m_dir.path()).generate(fixture(u"history_list.xlsx"_s), m_first));

        Run second(m_dir.path());
        second.settings.CdtrSchmeId_Id_PrvtId_Othr_Id = creditorId;
        QVERIFY(second.generate(fixture(workbook), m_second, date));
        QCOMPARE(second.imported.collectedBefore.has_value(), same);
        QCOMPARE(second.linesWith(u"deze lijst werd al geïnd"_s).size(), same ? 1 : 0);
    }

    // A first collection on a mandate collected before, a DOM80 amendment among them; the closing box counts
    // the rows to mark as recurring.
    void firstCollectionOnACollectedMandate()
    {
        QVERIFY(Run(m_dir.path()).generate(fixture(u"history_list.xlsx"_s), m_first));

        Run second(m_dir.path());
        QVERIFY(second.generate(fixture(u"history_new_members.xlsx"_s), m_second));
        const QString collected = shortDate(collection);
        QCOMPARE(second.linesWith(u"werd al geïnd op"_s),
            (QStringList {
                u"Lijn 2: Opgelet: mandaat Mndt-H1 werd al geïnd op %1; schrijf RCUR voor een volgende inning."_s
                    .arg(collected),
                u"Lijn 6: Opgelet: mandaat Mndt-H5 werd al geïnd op %1; schrijf RCUR voor een volgende inning."_s
                    .arg(collected) }));
        QVERIFY(second.prompts.boxes.last().text.contains(
            u"\nZet vóór de volgende inning 3 lijnen van FRST op RCUR in de werkmap.\n"_s));
    }

    // A mandate lapses 36 months after its last recorded collection, FRST and RCUR alike; without a record,
    // 36 months after the signature of a first collection.
    void lapseCountsFromTheLastCollection_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("lapsed"); // the rows
        QTest::newRow("36 months on") << QDate(2026, 1, 12) << QStringList();
        QTest::newRow("a day later") << QDate(2026, 1, 13)
                                     << QStringList { u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s };
    }
    void lapseCountsFromTheLastCollection()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, lapsed);
        const QDate firstCollection(2023, 1, 12);
        QVERIFY(Run(m_dir.path(), QDate(2023, 1, 5))
                    .generate(fixture(u"history_list.xlsx"_s), m_first, firstCollection));

        Run later(m_dir.path(), QDate(2026, 1, 5));
        QVERIFY(later.generate(fixture(u"history_new_members.xlsx"_s), m_second, date));
        QStringList expected;
        const QString rule
            = u", meer dan 36 maanden voor de debiteerdatum; een mandaat dat 36 maanden niet gebruikt werd, vervalt."_s;
        for (const QString& row : lapsed) {
            // Row 7 was never collected: its signature, of 12 January 2023, counts.
            expected << (row == u"7" ? u"Lijn 7: Opgelet: mandaat ondertekend op %1"_s.arg(
                             shortDate(QDate(2023, 1, 12)))
                                     : u"Lijn %1: Opgelet: mandaat laatst geïnd op %2"_s.arg(
                                         row, shortDate(firstCollection)))
                    + rule;
        }
        QCOMPARE(later.linesWith(u"36 maanden"_s), expected);
    }

    // What the history keeps of a run and its transactions, read back; a check keeps nothing.
    void recordedRunReadsBack()
    {
        Run checked(m_dir.path());
        QVERIFY(checked.check(fixture(u"history_list.xlsx"_s)));
        QVERIFY(!QFileInfo::exists(checked.historyFile));

        Run run(m_dir.path());
        QVERIFY(run.generate(fixture(u"history_list.xlsx"_s), m_first));
        const QList<RecordedFile> files = recordedFiles(run.historyFile);
        QCOMPARE(files.size(), 1);
        const RecordedFile& file = files.first();
        QCOMPARE(file.msgId, elementTexts(run.document, u"MsgId"_s).constFirst());
        QCOMPARE(file.createdAt, elementTexts(run.document, u"CreDtTm"_s).constFirst());
        QCOMPARE(file.collectionDate, collection);
        QCOMPARE(file.path, m_first);
        QCOMPARE(file.messageVersion, u"pain.008.001.02"_s);
        QCOMPARE(file.count, 5);
        QCOMPARE(file.totalCents, 12750);
        QCOMPARE(file.creditorName, u"De Vries Sport vzw"_s);
        QCOMPARE(file.workbookPath, fixture(u"history_list.xlsx"_s));
        const QByteArray bytes = readFileBytes(m_first);
        SqliteDatabase database(libraryFileName(run.historyFile), SQLITE_OPEN_READWRITE);
        SqliteStatement kept = database.prepare("SELECT file_size, file_sha256, frst_count, "
                                                "frst_total_cents, rcur_count, rcur_total_cents FROM runs");
        QVERIFY(kept.step());
        QCOMPARE(kept.integer(0), bytes.size());
        QCOMPARE(kept.text(1),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        QCOMPARE((QList<qint64> { kept.integer(2), kept.integer(3), kept.integer(4), kept.integer(5) }),
            (QList<qint64> { 2, 4500, 3, 8250 }));

        const QList<RecordedTransaction> transactions
            = HistoryRecords(database).transactions(file.id, {}, 0, 10);
        QCOMPARE(transactions.size(), 5);
        const RecordedTransaction& first = transactions[0];
        QCOMPARE((QStringList { QString::number(first.line), first.customerNumber, first.mandateId,
                     first.name, first.iban, QString::number(first.amountCents), first.sequenceType,
                     first.dom80, first.signature.toString(Qt::ISODate), first.remittance }),
            (QStringList { u"2"_s, u"H1"_s, u"Mndt-H1"_s, u"Jan Peeters"_s, u"BE71096123456769"_s, u"2500"_s,
                u"FRST"_s, u"111222333"_s, u"2023-01-02"_s, u"Lidgeld januari"_s }));
        // Names as the document writes them; a recurring collection writes no DOM80 number.
        QCOMPARE(transactions[2].name, u"Zoe Maes"_s);
        QCOMPARE(transactions[2].sequenceType, u"RCUR"_s);
        QCOMPARE(transactions[2].dom80, QString());
        QCOMPARE(integrityOf(run.historyFile), u"ok"_s);
        QCOMPARE(numberOf(run.historyFile, "PRAGMA page_size"), 16384);

        const qint64 runs = numberOf(run.historyFile, "SELECT count(*) FROM runs");
        QVERIFY(Run(m_dir.path()).check(fixture(u"history_list.xlsx"_s)));
        QCOMPARE(numberOf(run.historyFile, "SELECT count(*) FROM runs"), runs);
    }

    // A sheet whose rows stand out of order is read again from its first row, after the history was told the
    // rows before: the list is checked and kept once.
    void listReadAgainIsKeptOnce()
    {
        Run run(m_dir.path());
        QVERIFY(run.generate(fixture(u"history_read_again.xlsx"_s), m_first));
        QCOMPARE(recordedFiles(run.historyFile).value(0).count, 1402);
        QCOMPARE(numberOf(run.historyFile, "SELECT count(*) FROM transactions"), 1402);
        QCOMPARE(run.linesWith(u"Lijn 2: "_s).size(), 1);
    }

    // The search finds the files, and their transactions, by customer number, name and IBAN.
    void searchFindsByNumberNameOrIban_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("transactions"); // of the newest file found
        QTest::newRow("nothing") << QString() << 2 << 7;
        QTest::newRow("customer number") << u"h7"_s << 1 << 1;
        QTest::newRow("name as typed") << u"Zoë"_s << 2 << 1;
        QTest::newRow("IBAN in groups") << u"be62 5100"_s << 2 << 1;
        QTest::newRow("LIKE's own signs") << u"%"_s << 0 << 0;
    }
    void searchFindsByNumberNameOrIban()
    {
        QFETCH(QString, search);
        QFETCH(int, files);
        QFETCH(int, transactions);
        QVERIFY(Run(m_dir.path()).generate(fixture(u"history_list.xlsx"_s), m_first));
        QVERIFY(Run(m_dir.path()).generate(fixture(u"history_new_members.xlsx"_s), m_second));

        OpenedHistory opened = openHistory({ path(u"historiek.sqlite"_s), false, {}, {} });
        HistoryRecords records(*opened.database);
        const QList<RecordedFile> found = records.files(search);
        QCOMPARE(found.size(), files);
        if (files > 0) {
            QCOMPARE(found.first().path, m_second);
            QCOMPARE(records.transactions(found.first().id, search, 0, 100).size(), transactions);
        }
    }

    // Two runs in one millisecond, and a clock set back, still give each file a MsgId of its own, later
    // than the last.
    void stampsNeverRepeat()
    {
        QStringList stamps;
        for (const QTime time : { QTime(10, 15, 0, 120), QTime(10, 15, 0, 120), QTime(9, 0) }) {
            Run run(m_dir.path());
            run.clock = ScriptedClock({ toDayNumber(QDateTime(today, time)) });
            QVERIFY(run.generate(fixture(u"history_list.xlsx"_s), path(u"%1.xml"_s.arg(stamps.size()))));
            stamps << elementTexts(run.document, u"MsgId"_s).constFirst().right(17);
        }
        QCOMPARE(
            stamps, (QStringList { u"20270111101500120"_s, u"20270111101500121"_s, u"20270111101500122"_s }));
    }

    // A file that is no history of this program's is never written: moved aside, a new history begun, and
    // the log says both; the file is written and recorded in the new one.
    void damagedHistoryIsMovedAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << u"text"_s << u"het bestand is geen databank"_s;
        QTest::newRow("another program's database") << u"foreign"_s << u"het is geen historiek van Zelvora"_s;
        QTest::newRow("a newer version")
            << u"newer"_s << u"ze werd gemaakt door een nieuwere versie van Zelvora"_s;
        QTest::newRow("no version") << u"negative"_s << u"haar versienummer is ongeldig"_s;
        QTest::newRow("damaged pages") << u"pages"_s << u"PRAGMA quick_check vindt fouten"_s;
    }
    void damagedHistoryIsMovedAside()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString history = path(u"historiek.sqlite"_s);
        if (damage == u"text") {
            writeFileBytes(history, QByteArray("Dit is geen historiek.\n").repeated(200));
        } else if (damage == u"foreign") {
            SqliteDatabase(libraryFileName(history), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                .exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('boodschappen')");
        } else {
            QVERIFY(Run(m_dir.path()).generate(fixture(u"history_list.xlsx"_s), m_first));
            if (damage == u"newer" || damage == u"negative") {
                SqliteDatabase(libraryFileName(history), SQLITE_OPEN_READWRITE)
                    .exec(damage == u"newer" ? "PRAGMA user_version = 2" : "PRAGMA user_version = -1");
            } else {
                // The last page, a leaf of the transactions' index, overwritten after its header.
                const qsizetype page = numberOf(history, "PRAGMA page_size");
                QByteArray bytes = readFileBytes(history);
                bytes.replace(bytes.size() - page + 12, page - 12, QByteArray(page - 12, '\xA5'));
                writeFileBytes(history, bytes);
            }
        }
        const QByteArray before = readFileBytes(history);

        Run run(m_dir.path());
        QVERIFY(run.check(fixture(u"history_list.xlsx"_s)));
        QCOMPARE(run.linesWith(u"historiek"_s),
            QStringList {
                u"Opgelet: de historiek %1 is beschadigd (%2); deze lijst werd er niet mee vergeleken."_s.arg(
                    QDir::toNativeSeparators(history), reason) });
        QCOMPARE(readFileBytes(history), before);

        QVERIFY(run.generate(fixture(u"history_list.xlsx"_s), m_second));
        const QString aside = history + u".beschadigd-2027-01-11"_s;
        QCOMPARE(run.linesWith(u"historiek"_s),
            QStringList {
                u"Opgelet: de historiek %1 is beschadigd (%2); ze werd verplaatst naar %3 en een nieuwe "
                "historiek werd begonnen."_s.arg(
                    QDir::toNativeSeparators(history), reason, QDir::toNativeSeparators(aside)) });
        QCOMPARE(readFileBytes(aside), before);
        QCOMPARE(recordedFiles(history).size(), 1);
        QCOMPARE(recordedFiles(history).first().path, m_second);
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_second));
    }

    // A name whose log an earlier file left is not taken: the log would pass for the damaged file's.
    void movedAsideBesideAnEarlierLog()
    {
        const QString history = path(u"historiek.sqlite"_s);
        writeFileBytes(history, QByteArray("Dit is geen historiek.\n").repeated(200));
        const QString earlierLog = history + u".beschadigd-2027-01-11-wal"_s;
        writeFileBytes(earlierLog, "an earlier log");

        Run run(m_dir.path());
        QVERIFY(run.generate(fixture(u"history_list.xlsx"_s), m_second));
        const QString aside = history + u".beschadigd-2027-01-11-2"_s;
        QVERIFY(readFileBytes(aside).startsWith("Dit is geen historiek."));
        QVERIFY(!QFileInfo::exists(history + u".beschadigd-2027-01-11"_s));
        QCOMPARE(readFileBytes(earlierLog), QByteArray("an earlier log"));
        QCOMPARE(recordedFiles(history).size(), 1);
    }

    // Another run that holds the history is waited for a few seconds; then this one goes on without
    // recording, and says so. The history reads as it did.
    void lockedHistoryIsLeftAlone()
    {
        QVERIFY(Run(m_dir.path()).generate(fixture(u"history_list.xlsx"_s), m_first));
        SqliteDatabase holder(libraryFileName(path(u"historiek.sqlite"_s)), SQLITE_OPEN_READWRITE);
        holder.exec("BEGIN IMMEDIATE; DELETE FROM transactions");

        Run run(m_dir.path());
        QVERIFY(run.generate(fixture(u"history_new_members.xlsx"_s), m_second));
        const QString reason = u"ze is in gebruik door een ander programma"_s;
        // The history is read all the same.
        QCOMPARE(run.linesWith(u"werd al geïnd op"_s).size(), 2);
        QCOMPARE(run.linesWith(u"historiek"_s),
            (QStringList {
                u"Opgelet: de historiek %1 kan niet bijgewerkt worden: %2; het bestand wordt er niet in "
                "bewaard."_s.arg(QDir::toNativeSeparators(run.historyFile), reason),
                u"Opgelet: het bestand staat niet in de historiek: %1."_s.arg(reason) }));
        QVERIFY(run.prompts.boxes.last().text.contains(
            u"\nHet bestand staat niet in de historiek: %1.\n"_s.arg(reason)));
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_second));
        holder.exec("ROLLBACK");
        QCOMPARE(recordedFiles(run.historyFile).size(), 1);
        QCOMPARE(integrityOf(run.historyFile), u"ok"_s);
    }

#ifdef Q_OS_LINUX
    // A history that the user may not write (its file, or the folder where it would be made) is read where it
    // can be, and never changed; the file is written all the same, and the log says that it is not recorded.
    // Linux: as another user than root, who may write anything.
    void historyThatMayNotBeWritten_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("read-only file") << true;
        QTest::newRow("read-only folder") << false;
    }
    void historyThatMayNotBeWritten()
    {
        QFETCH(bool, existing);
        const QString folder = path(u"historiek"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString history = folder + u"/historiek.sqlite"_s;
        if (existing) {
            Run first(m_dir.path());
            first.historyFile = history;
            QVERIFY(first.generate(fixture(u"history_list.xlsx"_s), m_first));
            QCOMPARE(::chmod(QFile::encodeName(history).constData(), 0444), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), existing ? 0777 : 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
        const QByteArray before = readFileBytes(history);
        const std::optional<OtherUser> user = otherUser();
        if (user && !userCanReach(*user, ZELVORA_FIXTURES "/history/history_new_members.xlsx", R_OK))
            QSKIP("another user cannot reach the fixtures: a folder on the way is closed to others");

        const ChildOutcome outcome = runInChild([&]() -> QByteArray {
            if (user && !becomeUser(*user))
                return QByteArray("no other user");
            Run run(m_dir.path());
            run.historyFile = history;
            // A settings file of that user's own, which the run writes.
            run.settingsFile = path(u"ander.ini"_s);
            try {
                const bool written = run.generate(fixture(u"history_new_members.xlsx"_s), m_second);
                return (QStringList { written ? u"written"_s : u"not written"_s }
                    + run.linesWith(u"historiek"_s) + run.linesWith(u"werd al geïnd op"_s))
                    .join(u'\n')
                    .toUtf8();
            } catch (const ZelvoraError& error) {
                return error.message().toUtf8();
            }
        });
        const QStringList report = QString::fromUtf8(outcome.report).split(u'\n');
        QCOMPARE(report.first(), u"written"_s);
        QVERIFY2(report.contains(u"Opgelet: het bestand staat niet in de historiek: %1."_s.arg(
                     existing ? u"ze mag niet gewijzigd worden"_s : u"geen toegang"_s)),
            qPrintable(report.join(u'\n')));
        // What was recorded is still read.
        QCOMPARE(report.filter(u"werd al geïnd op"_s).size(), existing ? 2 : 0);
        QCOMPARE(readFileBytes(history), before);
        QVERIFY(QFileInfo::exists(m_second));
    }

    // A full disk (a small tmpfs of the test's own) leaves the history as it was and the file written.
    void fullDiskLeavesTheHistoryWhole()
    {
        const QString folder = path(u"vol"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString history = folder + u"/historiek.sqlite"_s;
        const ChildOutcome outcome = runInChild([&] {
            if (!enterOwnMountNamespace())
                return QByteArray("no namespace");
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=512k") != 0)
                return QByteArray("no tmpfs");
            try {
                Run first(m_dir.path());
                first.historyFile = history;
                if (!first.generate(fixture(u"history_list.xlsx"_s), m_first))
                    return QByteArray("the first run failed");
                QFile filler(folder + u"/vulsel"_s);
                filler.open(QIODevice::WriteOnly);
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size() && filler.flush()) { }
                filler.close();
                const QByteArray before = readFileBytes(history);
                Run run(m_dir.path());
                run.historyFile = history;
                const bool written = run.generate(fixture(u"history_new_members.xlsx"_s), m_second);
                // Room again, to look at the history.
                filler.remove();
                return (QStringList { written ? u"written"_s : u"not written"_s,
                            readFileBytes(history) == before ? u"unchanged"_s : u"changed"_s,
                            integrityOf(history), QString::number(recordedFiles(history).size()) }
                    + run.linesWith(u"historiek"_s))
                    .join(u'\n')
                    .toUtf8();
            } catch (const ZelvoraError& error) {
                return error.message().toUtf8();
            }
        });
        if (outcome.report.startsWith("no "))
            QSKIP(outcome.report.constData());
        const QStringList report = QString::fromUtf8(outcome.report).split(u'\n');
        QCOMPARE(report.mid(0, 4), (QStringList { u"written"_s, u"unchanged"_s, u"ok"_s, u"1"_s }));
        QVERIFY2(report.contains(u"Opgelet: het bestand staat niet in de historiek: de schijf is vol."_s),
            qPrintable(report.join(u'\n')));
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_second));
    }
#endif
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
