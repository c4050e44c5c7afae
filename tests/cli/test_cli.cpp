#include "LargeXlsxWriter.h"
#include "core/history/SqliteDatabase.h"
#include "core/platform/FileNames.h"
#include "core/settings/IniFile.h"
#include "support/ElementTexts.h"
#include "support/FileBytes.h"
#include "support/SchemaValidator.h"
#include "support/SpecialFiles.h"
#include "support/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include "support/OtherUser.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {
struct Run
{
    int exitCode = -1;
    QStringList out; // lines
    QString err;
};

// The exit status and output of a finished run of the tool.
Run finished(QProcess& process)
{
    process.start();
    Run run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    if (run.out.last().isEmpty())
        run.out.removeLast();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// inChild: what the started process does to itself before it becomes the tool (a user, a limit; Linux).
Run runCli(const QStringList& arguments, const QString& workingFolder = {},
    const std::function<void()>& inChild = {})
{
    QProcess process;
    process.setProgram(QStringLiteral(ZELVORA_CLI));
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
#ifdef Q_OS_LINUX
    if (inChild)
        process.setChildProcessModifier(inChild);
#else
    Q_UNUSED(inChild);
#endif
    return finished(process);
}

QString example(const QString& name) { return QStringLiteral(ZELVORA_SOURCE_DIR "/examples/") + name; }

#ifdef Q_OS_LINUX
// Runs the tool with option followed by a name made of prefix, the byte 0xFE (no UTF-8) and suffix, as a
// shell passes it: the name's bytes as they stand.
Run runRaw(const QStringList& arguments, const QString& option, const QString& prefix, const QString& suffix)
{
    const QString script
        = QStringLiteral("tool=\"$1\"; option=\"$2\"; name=\"$(printf '%s\\376%s' \"$3\" \"$4\")\"; shift 4; "
                         "exec \"$tool\" \"$@\" \"$option\" \"$name\"");
    QProcess process;
    process.setProgram(QStringLiteral("sh"));
    process.setArguments(QStringList { QStringLiteral("-c"), script, QStringLiteral("sh"),
                             QStringLiteral(ZELVORA_CLI), option, prefix, suffix }
        + arguments);
    return finished(process);
}
#endif

// The one text of the element of that name in the document at path.
QString elementOf(const QString& path, const QString& element)
{
    return elementTexts(QString::fromUtf8(readFileBytes(path)), element).value(0);
}

// What the history at path holds of the runs still under way and done: transactions; none before it is there.
qint64 keptTransactions(const QString& path)
{
    try {
        SqliteDatabase database(libraryFileName(path), SQLITE_OPEN_READONLY);
        return database.pragmaNumber("SELECT count(*) FROM transactions");
    } catch (const SqliteError&) {
        return 0;
    }
}

const QString secondUsageLine
    = u"  zelvora-cli --check --workbook BESTAND [--settings BESTAND] [--xml-versie VERSIE]"_s;
}

class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_settings;
    QString m_output;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        // A copy, since a run writes the file names back into its settings file.
        m_settings = m_dir.filePath(u"Zelvora.ini"_s);
        QVERIFY(QFile::copy(example(u"Zelvora.ini"_s), m_settings));
        QVERIFY(QFile::setPermissions(m_settings, QFile::ReadOwner | QFile::WriteOwner));
        m_output = m_dir.filePath(u"incasso.xml"_s);
    }

    // Every option with what it does, the exit statuses and an example; the version alone.
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help") << "--help";
    }
    void helpAndVersion()
    {
        QFETCH(QString, option);
        const Run run = runCli({ option });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        QVERIFY(run.out.contains(secondUsageLine));
        for (const QString& name : { u"--workbook BESTAND"_s, u"--output BESTAND"_s, u"--date JJJJ-MM-DD"_s,
                 u"--settings BESTAND"_s, u"--overwrite"_s, u"--again"_s, u"--check"_s, u"--history"_s,
                 u"--history-remove MSGID"_s, u"--xml-versie VERSIE"_s, u"-h, --help"_s, u"--version"_s }) {
            const auto line = std::find_if(run.out.cbegin(), run.out.cend(),
                [&](const QString& each) { return each.startsWith(u"  "_s + name + u"  "_s); });
            QVERIFY2(line != run.out.cend() && line->size() > 24, qPrintable(name));
        }
        for (const QString& line :
            { u"Afsluitstatus:"_s,
                u"  0  het bestand werd geschreven en beide namen werden bewaard (met --check: de parameters en de"_s,
                u"  1  een fout; de reden staat op de standaardfoutuitvoer"_s,
                u"  2  een fout in de opdrachtregel"_s, u"Voorbeeld:"_s })
            QVERIFY2(run.out.contains(line), qPrintable(line));

        const Run version = runCli({ u"--version"_s });
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringList { u"zelvora-cli 1.2"_s });
    }

    // The manual page of the package explains every option the help lists.
    void manualPageNamesEveryOption()
    {
        const QString manual
            = QString::fromUtf8(readFileBytes(QStringLiteral(ZELVORA_SOURCE_DIR "/packaging/zelvora-cli.1")));
        const Run help = runCli({ u"--help"_s });
        static const QRegularExpression option(u"^  (-h, )?--([a-z-]+)"_s);
        int options = 0;
        for (const QString& line : help.out) {
            const QRegularExpressionMatch found = option.match(line);
            if (!found.hasMatch())
                continue;
            ++options;
            QVERIFY2(manual.contains(u"\\-\\-"_s + found.captured(2)), qPrintable(found.captured(2)));
        }
        QCOMPARE(options, 12);
    }

    // A settings file named on purpose that is not there ends the run, rather than a run on the defaults.
    void missingSettingsFile()
    {
        const QString gone = m_dir.filePath(u"weg.ini"_s);
        const Run run = runCli({ u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s, m_output,
            u"--settings"_s, gone });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, u"Instellingenbestand "_s + gone + u" bestaat niet.\n"_s);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(!QFileInfo::exists(m_output));
    }

    // Without --settings: a Zelvora.ini beside the program wins (a portable copy); else the one in the user's
    // configuration folder, where a run writes the file names back.
    void settingsWithoutTheOption_data()
    {
        QTest::addColumn<bool>("portable");
        QTest::newRow("the user's configuration folder") << false;
        QTest::newRow("beside a copy of the program") << true;
    }
    void settingsWithoutTheOption()
    {
        QFETCH(bool, portable);
        const QString configured = m_dir.filePath(u"config/zelvora/Zelvora.ini"_s);
        QVERIFY(QDir().mkpath(m_dir.filePath(u"config/zelvora"_s)));
        QVERIFY(QFile::copy(m_settings, configured));
        QProcess process;
        process.setProgram(QStringLiteral(ZELVORA_CLI));
        const QString beside = m_dir.filePath(u"bin/Zelvora.ini"_s);
        if (portable) {
            QVERIFY(QDir().mkpath(m_dir.filePath(u"bin"_s)));
            process.setProgram(m_dir.filePath(u"bin/"_s + QFileInfo(QStringLiteral(ZELVORA_CLI)).fileName()));
            QVERIFY(QFile::copy(QStringLiteral(ZELVORA_CLI), process.program()));
            QVERIFY(QFile::copy(m_settings, beside));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The user's configuration and data folders on Linux, his roaming application data on Windows.
        environment.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, m_dir.filePath(u"data"_s));
        environment.insert(u"APPDATA"_s, m_dir.filePath(u"config"_s));
        process.setProcessEnvironment(environment);
        process.setArguments({ u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s, m_output });
        const Run run = finished(process);
        QCOMPARE(run.exitCode, 0);

        const auto recordedOutput = [](const QString& settings) {
            return IniFile(settings).ReadString(u"Settings"_s, u"XMLOutputFilename"_s, QString());
        };
        QCOMPARE(recordedOutput(portable ? beside : configured), m_output);
        if (portable)
            QCOMPARE(recordedOutput(configured), recordedOutput(m_settings));

        // The history beside a portable settings file, else in the user's data folder (on Windows his roaming
        // application data, beside the settings).
        const QString userHistory = m_dir.filePath(
#ifdef Q_OS_WIN
            u"config/Zelvora/historiek.sqlite"_s
#else
            u"data/zelvora/historiek.sqlite"_s
#endif
        );
        QVERIFY(QFileInfo::exists(portable ? m_dir.filePath(u"bin/historiek.sqlite"_s) : userHistory));
        QCOMPARE(QFileInfo::exists(userHistory), !portable);
    }

    // The reason in Dutch, then how to call the tool.
    void usageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing") << QStringList {} << "--workbook ontbreekt.";
        QTest::newRow("unknown option") << QStringList { u"--workbook"_s, u"a.xlsx"_s, u"--out"_s,
            u"b.xml"_s } << "Onbekende optie: 'out'.";
        QTest::newRow("no output") << QStringList { u"--workbook"_s, u"a.xlsx"_s } << "--output ontbreekt.";
        QTest::newRow("no workbook") << QStringList { u"--check"_s } << "--workbook ontbreekt.";
        QTest::newRow("the history with a workbook") << QStringList { u"--history"_s, u"--workbook"_s,
            u"a.xlsx"_s } << "--history gaat niet samen met --workbook.";
        QTest::newRow("no MsgId to remove")
            << QStringList { u"--history-remove"_s, QString() } << "--history-remove vraagt een MsgId.";
        QTest::newRow("--again with --check") << QStringList { u"--check"_s, u"--workbook"_s, u"a.xlsx"_s,
            u"--again"_s } << "--check gaat niet samen met --again.";
        QTest::newRow("check with output") << QStringList { u"--check"_s, u"--workbook"_s, u"a.xlsx"_s,
            u"--output"_s, u"b.xml"_s } << "--check gaat niet samen met --output.";
        QTest::newRow("no such day") << QStringList { u"--workbook"_s, u"a.xlsx"_s, u"--output"_s, u"b.xml"_s,
            u"--date"_s, u"2027-02-29"_s }
                                     << "Geen datum van de vorm JJJJ-MM-DD: 2027-02-29.";
        QTest::newRow("day first") << QStringList { u"--workbook"_s, u"a.xlsx"_s, u"--output"_s, u"b.xml"_s,
            u"--date"_s, u"15-01-2027"_s }
                                   << "Geen datum van de vorm JJJJ-MM-DD: 15-01-2027.";
        QTest::newRow("stray argument") << QStringList { u"--workbook"_s, u"a.xlsx"_s, u"--output"_s,
            u"b.xml"_s, u"extra"_s } << "Onverwacht argument: extra.";
        QTest::newRow("option without value") << QStringList { u"--output"_s, u"b.xml"_s, u"--workbook"_s }
                                              << "Ontbrekende waarde na '--workbook'.";
        QTest::newRow("no such message version") << QStringList { u"--check"_s, u"--workbook"_s, u"a.xlsx"_s,
            u"--xml-versie"_s, u"pain.008.001.03"_s }
                                                 << "Geen XML-versie: pain.008.001.03.";
    }
    void usageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err.section(u'\n', 0, 0), u"zelvora-cli: "_s + reason);
        QVERIFY2(run.err.contains(secondUsageLine), qPrintable(run.err));
        QVERIFY(run.err.endsWith(u"Meer uitleg: zelvora-cli --help\n"_s));
        QVERIFY(run.out.isEmpty());
    }

    // A message version that names none is refused with the versions there are when given on the command
    // line; in the settings file it is a faulty parameter, for a check as for a file. Nothing is written.
    void unknownMessageVersion_data()
    {
        QTest::addColumn<QString>("given"); // by --xml-versie
        QTest::addColumn<QString>("stored"); // as XMLVersie
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // the first lines on standard error
        const QString refused
            = u"Geen XML-versie: pain.008.001.03.\nKies pain.008.001.02 of pain.008.001.08.\n"_s;
        QTest::newRow("on the command line")
            << u"pain.008.001.03"_s << QString() << false << 2 << u"zelvora-cli: "_s + refused;
        QTest::newRow("in the settings, for a check")
            << QString() << u"pain.008.001.03"_s << true << 1
            << u"De parameters zijn onvolledig of foutief:\nXML-versie\n"_s;
        QTest::newRow("in the settings, for a file")
            << QString() << u"pain.008.001.03"_s << false << 1
            << u"De parameters zijn onvolledig of foutief:\nXML-versie\n"_s;
    }
    void unknownMessageVersion()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(bool, check);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        if (!stored.isEmpty())
            IniFile(m_settings).WriteString(u"Settings"_s, u"XMLVersie"_s, stored);
        const QByteArray settingsBefore = readFileBytes(m_settings);
        QStringList arguments { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings };
        arguments << (check ? QStringList { u"--check"_s } : QStringList { u"--output"_s, m_output });
        if (!given.isEmpty())
            arguments << u"--xml-versie"_s << given;

        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(m_output));
        QCOMPARE(readFileBytes(m_settings), settingsBefore);
    }

    void checkPrintsTheImportLog()
    {
        const Run good = runCli(
            { u"--check"_s, u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings });
        QCOMPARE(good.exitCode, 0);
        QCOMPARE(good.out,
            (QStringList { u"Analyse van Excel bestand:"_s, example(u"debiteuren.xlsx"_s),
                u"********************"_s,
                u"Geen fouten: 4 domicilieringen (FRST 2, RCUR 2), totaal 165.50."_s }));
        QVERIFY(good.err.isEmpty());

        const QString badList = QStringLiteral(ZELVORA_FIXTURES "/generate/bad_amount.xlsx");
        const Run bad = runCli({ u"--check"_s, u"--workbook"_s, badList, u"--settings"_s, m_settings });
        QCOMPARE(bad.exitCode, 1);
        QVERIFY(bad.out.contains(u"Lijn 2: Bedrag moet > 0 zijn."_s));
        QCOMPARE(bad.err,
            u"Er zijn fouten in het Excel bestand. Gelieve deze eerst te corrigeren en opnieuw te proberen.\n"_s);
    }

    // A check refuses what a generate run refuses before it writes, with the same message and status.
    void checkRefusesAsAGenerateRun_data()
    {
        QTest::addColumn<bool>("check");
        // The example's settings, but: "defaults" none at all (an empty file), "KEY=VALUE" that key.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QString>("message");
        // What a first start leaves: the built-in defaults, whose texts stand in for the creditor's.
        const QString defaults = u"De parameters zijn onvolledig of foutief:\nNaam van de schuldeiser\n"
                                 u"Ondernemingsnummer\nStraat + huisnummer\nPostcode + Gemeente\nIBAN\nBIC\n"
                                 u"Schuldeisersidentificatie\n"_s;
        const QString emptyList
            = u"Het Excel bestand bevat geen domicilieringen. Er werd geen XML bestand gemaakt.\n"_s;
        const QString debtors = example(u"debiteuren.xlsx"_s);
        const QString noDebtors = QStringLiteral(ZELVORA_FIXTURES "/generate/empty_list.xlsx");
        for (const bool check : { true, false }) {
            const char* run = check ? "check" : "generate";
            QTest::addRow("%s, default settings", run) << check << u"defaults"_s << debtors << defaults;
            QTest::addRow("%s, the placeholder street", run)
                << check << u"Cdtr_PstlAdr_AdrLine1=Straatnaam"_s << debtors
                << u"De parameters zijn onvolledig of foutief:\nStraat + huisnummer\n"_s;
            QTest::addRow("%s, a list without debtors", run) << check << QString() << noDebtors << emptyList;
        }
    }
    void checkRefusesAsAGenerateRun()
    {
        QFETCH(bool, check);
        QFETCH(QString, settings);
        QFETCH(QString, workbook);
        QFETCH(QString, message);
        if (settings == u"defaults") {
            QFile file(m_settings);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (!settings.isEmpty()) {
            IniFile(m_settings)
                .WriteString(u"Settings"_s, settings.section(u'=', 0, 0), settings.section(u'=', 1));
        }
        const QByteArray settingsBefore = readFileBytes(m_settings);
        QStringList arguments { u"--workbook"_s, workbook, u"--settings"_s, m_settings };
        arguments << (check ? QStringList { u"--check"_s } : QStringList { u"--output"_s, m_output });

        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, message);
        QVERIFY(!QFileInfo::exists(m_output));
        QCOMPARE(readFileBytes(m_settings), settingsBefore);
    }

    // A settings file with two names is refused before anything is written, not after the document.
    void settingsFileWithTwoNames_data()
    {
        QTest::addColumn<bool>("check");
        QTest::newRow("generate") << false;
        QTest::newRow("check") << true;
    }
    void settingsFileWithTwoNames()
    {
        QFETCH(bool, check);
        if (!makeHardLink(m_settings, m_dir.filePath(u"Kopie.ini"_s)))
            QSKIP("this file system has no hard links");
        const QByteArray settingsBefore = readFileBytes(m_settings);
        QStringList arguments { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings };
        arguments << (check ? QStringList { u"--check"_s } : QStringList { u"--output"_s, m_output });

        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err,
            u"Het instellingenbestand %1 heeft meer dan één naam (harde koppeling); Zelvora kan het niet "
            u"bijwerken zonder die namen van elkaar te scheiden. Vervang het door een kopie met één naam en "
            u"probeer opnieuw.\n"_s.arg(m_settings));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(m_output));
        QCOMPARE(readFileBytes(m_settings), settingsBefore);
    }

#ifndef Q_OS_WIN
    // On Linux the regional format is the environment's (LC_ALL, LC_NUMERIC, LANG); on Windows it is the
    // system's own, which no variable sets.
    void amountsTypedAsTextFollowTheEnvironment_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("numeric");
        QTest::addColumn<QString>("read");
        QTest::newRow("nl_BE") << u"nl_BE.UTF-8"_s << QString() << u"1250.00"_s;
        QTest::newRow("C") << u"C.UTF-8"_s << QString() << u"1.25"_s;
        QTest::newRow("LC_NUMERIC over LANG") << u"C.UTF-8"_s << u"nl_BE.UTF-8"_s << u"1250.00"_s;
    }
    void amountsTypedAsTextFollowTheEnvironment()
    {
        QFETCH(QString, lang);
        QFETCH(QString, numeric);
        QFETCH(QString, read);
        QProcess process;
        process.setProgram(QStringLiteral(ZELVORA_CLI));
        process.setArguments({ u"--check"_s, u"--workbook"_s,
            QStringLiteral(ZELVORA_FIXTURES "/import/text_amounts.xlsx"), u"--settings"_s, m_settings });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"LC_ALL"_s);
        environment.remove(u"LC_NUMERIC"_s);
        environment.insert(u"LANG"_s, lang);
        if (!numeric.isEmpty())
            environment.insert(u"LC_NUMERIC"_s, numeric);
        process.setProcessEnvironment(environment);
        const Run run = finished(process);
        QVERIFY2(run.out.contains(u"Lijn 2: Opgelet: bedrag '1.250' (tekst) gelezen als %1."_s.arg(read)),
            qPrintable(run.out.join(u'\n')));
    }
#endif

    void generateAsksBeforeReplacing()
    {
        const QStringList arguments = { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s,
            m_output, u"--settings"_s, m_settings };
        const Run first = runCli(arguments);
        QCOMPARE(first.exitCode, 0);
        QVERIFY(first.err.isEmpty());
        QCOMPARE(first.out.mid(0, 3),
            (QStringList { u"Bestand "_s + m_output + u" aangemaakt."_s,
                u"Zet vóór de volgende inning 2 lijnen van FRST op RCUR in de werkmap."_s,
                u"Analyse van Excel bestand:"_s }));
        QCOMPARE(first.out.last(), u"Geproduceerd XML bestand: "_s + m_output);
        QCOMPARE(IniFile(m_settings).ReadString(u"Settings"_s, u"XMLOutputFilename"_s, {}), m_output);
        const QByteArray document = readFileBytes(m_output);
        ZELVORA_VERIFY_DOCUMENT(document);

        // The history's question is answered: this is about the file.
        const Run refused = runCli(arguments + QStringList { u"--again"_s });
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.out.first(), u"Het bestand "_s + m_output + u" bestaat al. Overschrijven? Nee"_s);
        QCOMPARE(refused.out.last(), u"XML bestand bestaat reeds en werd NIET overschreven!"_s);
        QCOMPARE(refused.err, u"Bestand "_s + m_output + u" bestaat al en werd NIET overschreven.\n"_s);
        QCOMPARE(readFileBytes(m_output), document);

        const Run replaced = runCli(arguments + QStringList { u"--overwrite"_s, u"--again"_s });
        QCOMPARE(replaced.exitCode, 0);
        QCOMPARE(replaced.out.first(), u"Het bestand "_s + m_output + u" bestaat al. Overschrijven? Ja"_s);
        QCOMPARE(replaced.out.last(), u"Geproduceerd XML bestand: "_s + m_output);
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
    }

#ifdef Q_OS_LINUX
    // A name given with a byte that is no UTF-8 is refused, not taken for another name: nothing is written,
    // no other file replaced, and the settings file records nothing.
    void nameThatIsNoTextIsRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("output") << u"--output"_s;
        QTest::newRow("workbook") << u"--workbook"_s;
    }
    void nameThatIsNoTextIsRefused()
    {
        QFETCH(QString, option);
        // The other file that the name would become.
        const QString replacement = m_dir.filePath(u"uit\uFFFD.xml"_s);
        writeFileBytes(replacement, "another file");
        const QByteArray settingsBefore = readFileBytes(m_settings);
        // The shell gives the program the byte 0xFE as it stands.
        const QString odd = option == u"--output" ? m_dir.filePath(u"uit"_s) : m_dir.filePath(u"lijst"_s);
        const QString extension = option == u"--output" ? u".xml"_s : u".xlsx"_s;
        const QStringList other = option == u"--output"
            ? QStringList { u"--workbook"_s, example(u"debiteuren.xlsx"_s) }
            : QStringList { u"--output"_s, m_output };
        const Run run = runRaw(QStringList { u"--settings"_s, m_settings } + other, option, odd, extension);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err,
            u"De bestandsnaam "_s + odd + QChar(0xFFFD) + extension
                + u" is geen geldige tekst; geef het bestand een andere naam.\n"_s);
        QCOMPARE(readFileBytes(replacement), QByteArray("another file"));
        QCOMPARE(readFileBytes(m_settings), settingsBefore);
        QVERIFY(!QFile::exists(m_output));
    }
#endif

    // Warnings stop nothing: the file is written, the status is 0, and the log holds them before its summary.
    void warningsEndWithStatus0()
    {
        const QString list = QStringLiteral(ZELVORA_FIXTURES "/generate/transliteration.xlsx");
        const Run run
            = runCli({ u"--workbook"_s, list, u"--output"_s, m_output, u"--settings"_s, m_settings });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        QCOMPARE(run.out.mid(0, 3),
            (QStringList { u"Bestand "_s + m_output + u" aangemaakt."_s,
                u"Zet vóór de volgende inning 2 lijnen van FRST op RCUR in de werkmap."_s,
                u"Lees de opmerkingen in het analyseverslag."_s }));
        QCOMPARE(run.out.at(6), u"Lijn 8: Opgelet: klantnummer 'K_7' wordt geschreven als 'K7'."_s);
        QCOMPARE(run.out.at(7), u"FRST domicilieringen:"_s);
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
    }

    // Workbook, output and settings named in letters outside the ANSI code page: on Windows they reach the
    // tool and the system as UTF-16, never through that code page.
    void namesOutsideTheCodePage()
    {
        const QString folder = m_dir.filePath(u"Łódź"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString workbook = folder + u"/Ελλάδα.xlsx"_s;
        const QString settings = folder + u"/Zelvora.ini"_s;
        const QString output = folder + u"/Ελλάδα.xml"_s;
        QVERIFY(QFile::copy(example(u"debiteuren.xlsx"_s), workbook));
        QVERIFY(QFile::rename(m_settings, settings));

        const Run run
            = runCli({ u"--workbook"_s, workbook, u"--output"_s, output, u"--settings"_s, settings });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.at(0), u"Bestand "_s + output + u" aangemaakt."_s);
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(output));
        const IniFile written(settings);
        QCOMPARE(written.ReadString(u"Settings"_s, u"Excelfilename"_s, {}), workbook);
        QCOMPARE(written.ReadString(u"Settings"_s, u"XMLOutputFilename"_s, {}), output);
    }

    // The version of one run, with or without --check, leaves the settings file as it was.
    void xmlVersionForOneRun()
    {
        const QByteArray settingsBefore = readFileBytes(m_settings);
        QVERIFY(settingsBefore.contains("XMLVersie=pain.008.001.08"));
        const QStringList version { u"--xml-versie"_s, u"pain.008.001.02"_s };
        const Run checked = runCli(QStringList { u"--check"_s, u"--workbook"_s, example(u"debiteuren.xlsx"_s),
                                       u"--settings"_s, m_settings }
            + version);
        QCOMPARE(checked.exitCode, 0);
        QCOMPARE(readFileBytes(m_settings), settingsBefore);

        const Run run = runCli(QStringList { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s,
                                   m_output, u"--settings"_s, m_settings }
            + version);
        QCOMPARE(run.exitCode, 0);
        const QByteArray document = readFileBytes(m_output);
        QVERIFY(document.contains("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\""));
        QVERIFY(!document.contains("<TwnNm>"));
        ZELVORA_VERIFY_DOCUMENT(document);
        QCOMPARE(IniFile(m_settings).ReadString(u"Settings"_s, u"XMLVersie"_s, {}), u"pain.008.001.08"_s);
    }

    void checkTakesTheRulesOfTheVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("townChecked");
        QTest::newRow("2009") << u"pain.008.001.02"_s << false;
        QTest::newRow("2019") << u"pain.008.001.08"_s << true;
    }
    void checkTakesTheRulesOfTheVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, townChecked);
        const Run run = runCli(
            { u"--check"_s, u"--workbook"_s, QStringLiteral(ZELVORA_FIXTURES "/import/addresses.xlsx"),
                u"--settings"_s, m_settings, u"--xml-versie"_s, version });
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.contains(u"Lijn 11: Foutief IBAN-nummer."_s));
        QCOMPARE(run.out.contains(u"Lijn 6: Gemeente ontbreekt."_s), townChecked);
    }

    void failuresGoToStandardError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("past date") << QStringList { u"--date"_s, u"2020-01-01"_s, u"--output"_s,
            QDir::rootPath() + u"tmp/x.xml"_s }
                                   << u"Debiteerdatum moet na vandaag liggen.\n"_s;
        QTest::newRow("not an .xml name") << QStringList { u"--output"_s, QDir::rootPath() + u"tmp/x.txt"_s }
                                          << u"XML bestandsnaam moet eindigen op .xml.\n"_s;
    }
    void failuresGoToStandardError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Run run = runCli(
            QStringList { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings }
            + arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, error);
        QVERIFY(run.out.isEmpty());
    }

    void unreadableWorkbookGoesToTheErrorReport()
    {
        const Run run = runCli({ u"--workbook"_s, m_dir.filePath(u"missing.xlsx"_s), u"--output"_s, m_output,
            u"--settings"_s, m_settings });
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(m_output));
    }

    // 0 only when the run ended without an error: the file written and its name recorded.
    void settingsFileThatCannotBeUpdatedEndsTheRunWithStatus1()
    {
        QVERIFY(QFile::setPermissions(m_settings, QFile::ReadOwner | QFile::ReadGroup));
        const QByteArray settingsBefore = readFileBytes(m_settings);
        const Run run = runCli({ u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s, m_output,
            u"--settings"_s, m_settings });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, u"Unable to write to "_s + m_settings + u".\n"_s);
        // The document is there; the run says so in its log, without a closing line.
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
        QCOMPARE(run.out.first(), u"Analyse van Excel bestand:"_s);
        QCOMPARE(run.out.mid(run.out.size() - 2),
            (QStringList { u"Schuldeiser: Sportclub De Meeuwen vzw"_s, u"XML-versie: pain.008.001.08"_s }));
        QCOMPARE(readFileBytes(m_settings), settingsBefore);
    }

    // Neither a pipe, a device nor a folder is read as a settings file or a workbook, or written as the
    // output: each ends the run with its message instead of a wait or an abort.
    void notAFileEndsTheRun_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString settings = u"Het instellingenbestand \"%1\" is geen gewoon bestand."_s;
        const QString output = u"Unable to write to %1: het is geen gewoon bestand."_s;
        QTest::newRow("settings file, pipe") << "settings"
                                             << "pipe" << settings;
        QTest::newRow("settings file, endless device") << "settings"
                                                       << "device" << settings;
        QTest::newRow("workbook, pipe") << "workbook"
                                        << "pipe"
                                        << "Kan de werkmap \"%1\" niet openen: het is geen gewoon bestand.";
        QTest::newRow("output, pipe") << "output"
                                      << "pipe" << output;
        QTest::newRow("output, link to a device") << "output"
                                                  << "link to a device" << output;
    }
    void notAFileEndsTheRun()
    {
        QFETCH(QString, role);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(role == u"workbook" ? u"lijst.xlsx"_s : u"node.xml"_s);
        const QString node = kind.startsWith(u"link") ? m_dir.filePath(u"device"_s) : path;
        if (kind == u"pipe") {
            if (!makePipe(node))
                QSKIP("this system has no pipe that stands in a folder");
        } else if (!makeZeroDevice(node))
            QSKIP("needs root, to make a device");
        if (kind.startsWith(u"link"))
            QVERIFY(QFile::link(node, path));
        const Run run = runCli({ u"--workbook"_s, role == u"workbook" ? path : example(u"debiteuren.xlsx"_s),
            u"--output"_s, role == u"output" ? path : m_output, u"--settings"_s,
            role == u"settings" ? path : m_settings });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, message.arg(path) + u"\n"_s);
        QCOMPARE(QFileInfo::exists(m_output), false);
    }

#ifdef Q_OS_LINUX
    // Running out of memory while the settings are read is reported in Dutch, not by an abort.
    void outOfMemoryWhileReadingTheSettings()
    {
        // A gigabyte that takes no room on disk, and a quarter of that to hold it in.
        QFile settings(m_settings);
        QVERIFY(settings.resize(qint64(1) << 30));
        const Run run = runCli(
            { u"--check"_s, u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings }, {},
            [] {
                const rlimit limit { rlim_t(256) << 20, rlim_t(256) << 20 };
                ::setrlimit(RLIMIT_AS, &limit);
            });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, u"Onvoldoende geheugen: de opdracht werd afgebroken.\n"_s);
    }
#endif

    // Two runs started together for one new file: one writes it, the other is told that it is there; no
    // document is lost without a word. (The history's question is answered: the rounds collect one list.)
    void twoRunsRaceForOneNewFile()
    {
        const QStringList arguments = { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s,
            m_output, u"--settings"_s, m_settings, u"--again"_s };
        const QString refusal = u"Bestand "_s + m_output + u" bestaat al en werd NIET overschreven.\n"_s;
        for (int round = 0; round < 10; ++round) {
            QFile::remove(m_output);
            QProcess first;
            QProcess second;
            for (QProcess* run : { &first, &second }) {
                run->setProgram(QStringLiteral(ZELVORA_CLI));
                run->setArguments(arguments);
                run->start();
            }
            QVERIFY(first.waitForFinished(60'000) && second.waitForFinished(60'000));
            QCOMPARE(first.exitCode() + second.exitCode(), 1);
            QProcess& loser = first.exitCode() == 1 ? first : second;
            QCOMPARE(QString::fromUtf8(loser.readAllStandardError()), refusal);
            ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
        }
    }

#ifdef Q_OS_LINUX
    // A file of another user that the user may not write is not replaced, though his folder would allow it;
    // the run ends with status 1 and the file keeps its bytes, owner and mode.
    void filesTheUserMayNotWriteStay_data()
    {
        QTest::addColumn<QString>("whose");
        QTest::newRow("output file") << "output";
        QTest::newRow("settings file") << "settings";
    }
    void filesTheUserMayNotWriteStay()
    {
        QFETCH(QString, whose);
        const std::optional<OtherUser> user = otherUser();
        if (!user)
            QSKIP("needs root, to make the file of one user in the folder of another");
        if (!userCanReach(*user, ZELVORA_CLI, X_OK)
            || !userCanReach(*user, ZELVORA_SOURCE_DIR "/examples/debiteuren.xlsx", R_OK))
            QSKIP("another user cannot reach the program or the example: a folder on the way is closed to "
                  "others");
        const QString folder = m_dir.path();
        const QString theirs = whose == u"output" ? m_output : m_settings;
        if (whose == u"output")
            writeFileBytes(m_output, "the owner's document");
        QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0644), 0);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), user->uid, user->gid), 0);
        if (whose == u"output")
            QCOMPARE(::chown(QFile::encodeName(m_settings).constData(), user->uid, user->gid), 0);
        const QByteArray before = readFileBytes(theirs);

        const OtherUser other = *user;
        const Run run = runCli({ u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--output"_s, m_output,
                                   u"--settings"_s, m_settings, u"--overwrite"_s },
            {}, [other] {
                if (!becomeUser(other))
                    ::_exit(99);
            });

        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err,
            u"Unable to write to "_s + theirs + (whose == u"output" ? u": geen toegang.\n"_s : u".\n"_s));
        QCOMPARE(readFileBytes(theirs), before);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(theirs).constData(), &info), 0);
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 07777, mode_t(0644));
    }
#endif

    // The same list twice: refused, the history's line on standard error, unless --again.
    void sameListTwiceIsRefusedUnlessAgain()
    {
        const QStringList arguments
            = { u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings };
        QCOMPARE(runCli(arguments + QStringList { u"--output"_s, m_output }).exitCode, 0);

        const QString again = m_dir.filePath(u"nogmaals.xml"_s);
        const Run refused = runCli(arguments + QStringList { u"--output"_s, again });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(
            refused.err.startsWith(u"Opgelet: deze lijst werd al geïnd: bestand "_s + m_output + u" van "_s),
            qPrintable(refused.err));
        QVERIFY(refused.err.endsWith(u", 4 domicilieringen, totaal 165.50.\n"_s));
        QVERIFY(refused.out.contains(refused.err.chopped(1)));
        QCOMPARE(refused.out.last(), u"Er werd geen XML bestand gemaakt."_s);
        QVERIFY(!QFileInfo::exists(again));

        const Run written = runCli(arguments + QStringList { u"--output"_s, again, u"--again"_s });
        QCOMPARE(written.exitCode, 0);
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(again));
    }

    // --history lists the recorded files, newest first, a line each with its fields apart by tabs;
    // --history-remove takes one out, its XML file left as it is.
    void historyListsAndRemoves()
    {
        const QStringList history = { u"--history"_s, u"--settings"_s, m_settings };
        const Run none = runCli(history);
        QCOMPARE(none.exitCode, 0);
        QVERIFY(none.out.isEmpty());
        const QString later = m_dir.filePath(u"later.xml"_s);
        for (const QString& output : { m_output, later }) {
            QCOMPARE(runCli({ u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s, m_settings,
                                u"--output"_s, output, u"--again"_s })
                         .exitCode,
                0);
        }

        const Run listed = runCli(history);
        QCOMPARE(listed.exitCode, 0);
        QCOMPARE(listed.out.size(), 2);
        const QString msgId = elementOf(later, u"MsgId"_s);
        QCOMPARE(listed.out.first().split(u'\t'),
            (QStringList { msgId, elementOf(later, u"CreDtTm"_s), elementOf(later, u"ReqdColltnDt"_s),
                u"pain.008.001.08"_s, u"4"_s, u"165.50"_s, later }));
        QCOMPARE(listed.out.last().split(u'\t').constFirst(), elementOf(m_output, u"MsgId"_s));

        const QStringList remove = { u"--history-remove"_s, msgId, u"--settings"_s, m_settings };
        const Run removed = runCli(remove);
        QCOMPARE(removed.exitCode, 0);
        QCOMPARE(removed.out,
            QStringList {
                u"Bestand %1 (%2) werd uit de historiek verwijderd; het XML-bestand blijft staan."_s.arg(
                    later, msgId) });
        QVERIFY(QFileInfo::exists(later));
        QCOMPARE(runCli(history).out.size(), 1);
        const Run gone = runCli(remove);
        QCOMPARE(gone.exitCode, 1);
        QCOMPARE(gone.err,
            u"De historiek %1 heeft geen bestand met MsgId %2.\n"_s.arg(
                QDir::toNativeSeparators(m_dir.filePath(u"historiek.sqlite"_s)), msgId));
    }

    // Killed (kill -9, TerminateProcess) while it keeps its list in the history, a run leaves the history
    // whole and no file of its own in it; the next run records as ever.
    void killedWhileRecording()
    {
        const QString list = m_dir.filePath(u"groot.xlsx"_s);
        writeLargeXlsx(list, 60'000);
        const QString history = m_dir.filePath(u"historiek.sqlite"_s);
        const QStringList arguments
            = { u"--workbook"_s, list, u"--settings"_s, m_settings, u"--output"_s, m_output };
        QProcess run;
        run.setProgram(QStringLiteral(ZELVORA_CLI));
        run.setArguments(arguments);
        run.start();
        QVERIFY(run.waitForStarted());
        bool keeping = false;
        for (int tries = 0; tries < 20'000 && !keeping && run.state() == QProcess::Running; ++tries) {
            QThread::msleep(1);
            keeping = keptTransactions(history) > 0;
        }
        QVERIFY2(keeping, "the run ended before it kept any of its list");
        run.kill();
        QVERIFY(run.waitForFinished());
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);

        {
            SqliteDatabase database(libraryFileName(history), SQLITE_OPEN_READWRITE);
            SqliteStatement check = database.prepare("PRAGMA integrity_check");
            QVERIFY(check.step());
            QCOMPARE(check.text(0), u"ok"_s);
        }
        QVERIFY(!QFileInfo::exists(m_output));
        QVERIFY(runCli({ u"--history"_s, u"--settings"_s, m_settings }).out.isEmpty());
        QCOMPARE(runCli(arguments).exitCode, 0);
        QCOMPARE(runCli({ u"--history"_s, u"--settings"_s, m_settings }).out.size(), 1);
    }

    // A hundred pairs of runs started together: every file a MsgId of its own, taken under the history's
    // write lock (and every file recorded), or without a history under the settings file's.
    void pairsStartedTogetherNeverShareAMsgId_data()
    {
        QTest::addColumn<bool>("withHistory");
        QTest::newRow("with the history") << true;
        QTest::newRow("without a history") << false;
    }
    void pairsStartedTogetherNeverShareAMsgId()
    {
        QFETCH(bool, withHistory);
        // A folder of that name: no history can be had.
        if (!withHistory)
            QVERIFY(QDir().mkpath(m_dir.filePath(u"historiek.sqlite"_s)));
        QSet<QString> msgIds;
        for (int pair = 0; pair < 100; ++pair) {
            QProcess runs[2];
            QStringList outputs;
            for (QProcess& run : runs) {
                outputs << m_dir.filePath(u"%1-%2.xml"_s.arg(pair).arg(outputs.size()));
                run.setProgram(QStringLiteral(ZELVORA_CLI));
                run.setArguments({ u"--workbook"_s, example(u"debiteuren.xlsx"_s), u"--settings"_s,
                    m_settings, u"--output"_s, outputs.last(), u"--again"_s });
                run.start();
            }
            for (QProcess& run : runs) {
                QVERIFY(run.waitForFinished(60'000));
                QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
            }
            for (const QString& output : outputs)
                msgIds.insert(elementOf(output, u"MsgId"_s));
        }
        QCOMPARE(msgIds.size(), 200);
        if (withHistory)
            QCOMPARE(runCli({ u"--history"_s, u"--settings"_s, m_settings }).out.size(), 200);
    }

    // The command of the README, from the source folder, with relative paths.
    void readmeExample()
    {
        const Run run = runCli({ u"--workbook"_s, u"examples/debiteuren.xlsx"_s, u"--settings"_s, m_settings,
                                   u"--output"_s, m_output },
            QStringLiteral(ZELVORA_SOURCE_DIR));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.at(3), example(u"debiteuren.xlsx"_s));
        // Standard error is no terminal here: no progress line reaches a script's log.
        QVERIFY(run.err.isEmpty());
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
