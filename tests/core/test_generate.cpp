#include "core/common/DayNumber.h"
#include "core/common/ZelvoraError.h"
#include "core/generate/GenerateCommand.h"
#include "core/import/WorkbookImport.h"
#include "core/settings/IniFile.h"
#include "core/settings/RecentWorkbooks.h"
#include "gui/DebtorTableModel.h"
#include "support/CreditorSettings.h"
#include "support/ElementTexts.h"
#include "support/FileBytes.h"
#include "support/RecordingLog.h"
#include "support/RecordingPrompts.h"
#include "support/SchemaValidator.h"
#include "support/ScriptedClock.h"
#include "support/SpecialFiles.h"
#include "support/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Box = RecordingPrompts::Box;
using Kind = RecordingPrompts::Kind;

namespace {
// Every run here happens on 11 January 2027 at 10:15.
double today() { return toDayNumber(QDate(2027, 1, 11)); }
double collectionDate() { return today() + 4; }

QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/generate/") + name; }

// The closing box's lines after its first: the first collections of two_blocks.xlsx and transliteration.xlsx,
// to be marked as recurring, and the pointer to the warnings.
const QString twoFirstCollections
    = u"\nZet vóór de volgende inning 2 lijnen van FRST op RCUR in de werkmap."_s;
const QString readTheLog = u"\nLees de opmerkingen in het analyseverslag."_s;

// What the main window owns, around one generate run.
struct Window
{
    explicit Window(const QString& folder)
        : settingsFile(folder + u"/Zelvora.ini"_s)
    {
    }

    bool generate(const QString& workbook, const QString& output, double date = collectionDate())
    {
        GenerateContext context { settings, settingsFile, debtors, counts, &mXML, log, prompts, clock };
        return GenerateXml(workbook, output, date, context);
    }

    TAppSettings settings = creditorSettings();
    QString settingsFile;
    DebtorTableModel debtors;
    ImportResult counts;
    QString mXML = u"the previous document"_s;
    RecordingLog log { { u"the previous log"_s } };
    RecordingPrompts prompts;
    ScriptedClock clock { { today() + 10.25 / 24 } };
};

// The summary of a run for creditor on date, in the version of the test layout (2009).
QStringList summary(const QString& workbook, const QStringList& frst, const QStringList& rcur,
    const QStringList& total, const QString& creditor, double date)
{
    return { u"Analyse van Excel bestand:"_s, workbook, u"********************"_s, u"FRST domicilieringen:"_s,
        u"     Aantal: "_s + frst[0], u"     Bedrag: "_s + frst[1], QString(), u"RCUR domicilieringen:"_s,
        u"     Aantal: "_s + rcur[0], u"     Bedrag: "_s + rcur[1], QString(), u"Totaal:"_s,
        u"     Aantal: "_s + total[0], u"     Bedrag: "_s + total[1], QString(),
        u"Debiteerdatum: "_s + QLocale().toString(splitDayNumber(date).date, QLocale::ShortFormat),
        u"Schuldeiser: "_s + creditor, u"XML-versie: pain.008.001.02"_s };
}
}

class TestGenerate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_output;

    // Everything in the run's folder, hidden files among it.
    QStringList folderEntries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_output = m_dir.filePath(u"incasso.xml"_s);
    }

    void failingCheck_data()
    {
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QString>("output");
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("message");
        // A name that names its place in full: under "/" on Linux, on a drive on Windows.
        const auto rooted = [](const QString& rest) { return QDir::rootPath() + rest; };
        const QString workbook = fixture(u"two_blocks.xlsx"_s);
        const QString output = rooted(u"tmp/incasso.xml"_s);
        const QString badWorkbook = u"Verkeerde naam voor het Excel bronbestand."_s;
        const QString badWorkbookExtension = u"Excel bestandsnaam moet eindigen op .xls, .xlsx of .ods."_s;
        const QString badOutput = u"Verkeerde naam voor de XML bestand."_s;
        const QString badOutputExtension = u"XML bestandsnaam moet eindigen op .xml."_s;
        const QString pastDate = u"Debiteerdatum moet na vandaag liggen."_s;
        const QString noDate = u"Debiteerdatum is geen geldige datum."_s;
        QTest::newRow("relative workbook") << u"lijst.xlsx"_s << output << collectionDate() << badWorkbook;
        QTest::newRow("no workbook") << QString() << output << collectionDate() << badWorkbook;
        QTest::newRow("workbook .xlsm")
            << rooted(u"data/Leden.xlsm"_s) << output << collectionDate() << badWorkbookExtension;
        QTest::newRow("dot in a folder name")
            << rooted(u"data.old/lijst"_s) << output << collectionDate() << badWorkbookExtension;
#ifdef Q_OS_WIN
        QTest::newRow("workbook without a drive")
            << u"\\data\\lijst.xlsx"_s << output << collectionDate() << badWorkbook;
        QTest::newRow("dot in a folder name, backslashes")
            << u"C:\\data.old\\lijst"_s << output << collectionDate() << badWorkbookExtension;
#endif
        QTest::newRow("relative output")
            << rooted(u"data/Leden.XLSX"_s) << u"output.xml"_s << collectionDate() << badOutput;
        QTest::newRow("output .txt") << workbook << rooted(u"tmp/incasso.txt"_s) << collectionDate()
                                     << badOutputExtension;
        QTest::newRow("output without extension")
            << workbook << rooted(u"tmp/incasso.xml/uit"_s) << collectionDate() << badOutputExtension;
        QTest::newRow("yesterday") << workbook << output << today() - 1 << pastDate;
        // The file must reach the debtor's bank a TARGET day before the collection.
        QTest::newRow("today") << workbook << output << today() << pastDate;
        QTest::newRow("no date") << workbook << output << 0.0 << noDate;
        QTest::newRow("more than a year ahead")
            << workbook << output << toDayNumber(QDate(2028, 1, 12))
            << u"Debiteerdatum mag hoogstens een jaar na vandaag liggen."_s;
        QTest::newRow("first failure only")
            << rooted(u"data/Leden.xlsm"_s) << u"output.txt"_s << 0.0 << badWorkbookExtension;
        // A line break would end the line of the settings file that records the name.
        QTest::newRow("line breaks in the workbook")
            << rooted(u"data/lijst\n[Oud]\n.xlsx"_s) << output << collectionDate() << badWorkbook;
        QTest::newRow("tab in the workbook")
            << rooted(u"data/lijst\t1.xlsx"_s) << output << collectionDate() << badWorkbook;
        QTest::newRow("line break in the output")
            << workbook << rooted(u"tmp/incasso\r\nExcelColumnNaam=9.xml"_s) << collectionDate() << badOutput;
        QTest::newRow("nul in the output")
            << workbook << rooted(u"tmp/incasso"_s) + QChar(0) + u".xml"_s << collectionDate() << badOutput;
        QTest::newRow("last control character in the output")
            << workbook << rooted(u"tmp/incasso"_s) + QChar(0x1F) + u".xml"_s << collectionDate()
            << badOutput;
    }
    void failingCheck()
    {
        QFETCH(QString, workbook);
        QFETCH(QString, output);
        QFETCH(double, date);
        QFETCH(QString, message);
        Window window(m_dir.path());
        const TAppSettings before = window.settings;
        QVERIFY(!window.generate(workbook, output, date));
        QCOMPARE(window.prompts.boxes, (QList<Box> { { Kind::Error, message } }));
        // The previous run's log, which may end in the file it made, is gone: only this run's message shows.
        QCOMPARE(window.log.lines, QStringList {});
        QCOMPARE(window.log.clearCount, 1);
        QCOMPARE(window.mXML, u"the previous document"_s);
        QCOMPARE(window.settings.Excelfilename, before.Excelfilename);
        QCOMPARE(window.settings.XMLOutputFilename, before.XMLOutputFilename);
        QVERIFY(!QFile::exists(window.settingsFile));
    }

    // The document never goes over the list or the settings file, nor the settings into the document, by
    // name or through a link; nothing is read first.
    void sameFileTwiceIsRefused_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("output is the settings file") << u"settings"_s;
        QTest::newRow("output links to the workbook") << u"link to workbook"_s;
        QTest::newRow("output links to the settings file") << u"link to settings"_s;
    }
    void sameFileTwiceIsRefused()
    {
        QFETCH(QString, situation);
        Window window(m_dir.path());
        const QString workbook = m_dir.filePath(u"Leden.xlsx"_s);
        QVERIFY(QFile::copy(fixture(u"two_blocks.xlsx"_s), workbook));
        QString output = m_dir.filePath(u"incasso.xml"_s);
        if (situation == u"settings") {
            window.settingsFile = output;
        } else {
            writeFileBytes(window.settingsFile, "[Settings]\r\n");
            const QString target = situation == u"link to workbook" ? workbook : window.settingsFile;
#ifdef Q_OS_WIN
            // A symbolic link asks for a right that users lack on Windows: a second name of the file.
            QVERIFY(makeHardLink(target, output));
#else
            QVERIFY(QFile::link(target, output));
#endif
        }
        const QByteArray workbookBefore = readFileBytes(workbook);

        QVERIFY(!window.generate(workbook, output));

        QCOMPARE(window.prompts.boxes,
            (QList<Box> { { Kind::Error,
                u"Het XML bestand mag niet hetzelfde bestand zijn als het Excel bestand of het instellingenbestand."_s } }));
        QCOMPARE(window.log.lines, QStringList {});
        QCOMPARE(window.debtors.rowCount(), 0);
        QCOMPARE(readFileBytes(workbook), workbookBefore);
    }

#ifndef Q_OS_WIN
    // A name whose bytes a text cannot hold arrives with a replacement character: it would name another file.
    // (Windows gives every name as UTF-16, which a text holds.)
    void namesThatAreNoTextAreRefused()
    {
        Window window(m_dir.path());
        const QString output = m_dir.filePath(u"uit\uFFFD.xml"_s);
        QVERIFY(!window.generate(fixture(u"two_blocks.xlsx"_s), output));
        QCOMPARE(window.prompts.boxes, (QList<Box> { {
            Kind::Error,
            u"De bestandsnaam "_s + output + u" is geen geldige tekst; geef het bestand een andere naam."_s
        } }));
        QVERIFY(!QFile::exists(window.settingsFile));
        QCOMPARE(folderEntries(), QStringList());
    }
#endif

    void writesTheDocumentAndTheFileNames()
    {
        // Upper-case extensions pass, and so does the first TARGET day after today (with its warning).
        const QString workbook = m_dir.filePath(u"Leden.XLSX"_s);
        QVERIFY(QFile::copy(fixture(u"two_blocks.xlsx"_s), workbook));
        const QString output = m_dir.filePath(u"Incasso.XML"_s);
        Window window(m_dir.path());
        window.settings.InitgPty_Nm = window.settings.Cdtr_Nm = u"Café De Meeuw"_s;

        QVERIFY(window.generate(workbook, output, today() + 1));

        const QByteArray bytes = readFileBytes(output);
        QCOMPARE(bytes, window.mXML.toUtf8());
        QVERIFY(bytes.startsWith("<?xml"));
        QVERIFY(bytes.endsWith("</Document> \r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY(bytes.contains("<Nm>Cafe De Meeuw</Nm>"));
        QVERIFY(bytes.contains("<ReqdColltnDt>2027-01-12</ReqdColltnDt>"));
        QVERIFY(bytes.contains("<OrgnlMndtId>DOM80555123</OrgnlMndtId>"));
        QCOMPARE(bytes.count("<AmdmntInd>"), 1);
        ZELVORA_VERIFY_DOCUMENT(bytes);

        QStringList log = summary(workbook, { u"2"_s, u"65.00"_s }, { u"1"_s, u"12.50"_s },
                              { u"3"_s, u"77.50"_s }, u"Café De Meeuw"_s, today() + 1)
            << u"Geproduceerd XML bestand: "_s + output;
        log.insert(3,
            u"Opgelet: de debiteerdatum is de eerstvolgende bankwerkdag; de meeste banken moeten het bestand "
            u"een "
            u"bankwerkdag vroeger hebben, vóór hun afsluituur."_s);
        QCOMPARE(window.log.lines, log);
        // The first collections written are to be marked as recurring before the next.
        QCOMPARE(window.prompts.boxes,
            (QList<Box> { { Kind::Information,
                u"Bestand "_s + output + u" aangemaakt."_s + twoFirstCollections + readTheLog } }));
        // The closing box is about the file written, whose folder the desktop program offers to open.
        QCOMPARE(window.prompts.writtenFiles, QStringList { output });
        QCOMPARE(window.settings.XMLOutputFilename, output);
        QCOMPARE(window.debtors.currentRecord(), 2);

        const QByteArray ini = readFileBytes(window.settingsFile);
        const qsizetype excelAt = ini.indexOf("Excelfilename=" + workbook.toUtf8());
        QVERIFY2(
            excelAt >= 0 && excelAt < ini.indexOf("XMLOutputFilename=" + output.toUtf8()), ini.constData());
    }

    // Each run that writes its file puts its workbook first among the recent ones, in the record and the
    // settings file alike: once, five at most, the oldest dropped; a run that writes nothing changes nothing.
    void recentWorkbooksFollowTheRuns()
    {
        Window window(m_dir.path());
        QStringList workbooks;
        for (int n = 1; n <= 6; ++n) {
            workbooks << m_dir.filePath(u"lijst %1.xlsx"_s.arg(n));
            QVERIFY(QFile::copy(fixture(u"two_blocks.xlsx"_s), workbooks.last()));
        }
        const auto run = [&](int n) {
            return window.generate(workbooks[n - 1], m_dir.filePath(u"incasso %1.xml"_s.arg(n)));
        };
        window.prompts.scriptConfirm({ true }); // the second run of list 2 replaces its file
        QVERIFY(run(1) && run(2) && run(3) && run(2));
        QCOMPARE(
            recentWorkbooks(window.settings), (QStringList { workbooks[1], workbooks[2], workbooks[0] }));
        QVERIFY(run(4) && run(5) && run(6));
        const QStringList lastFive { workbooks[5], workbooks[4], workbooks[3], workbooks[1], workbooks[2] };
        QCOMPARE(recentWorkbooks(window.settings), lastFive);
        QVERIFY(!window.generate(fixture(u"bad_amount.xlsx"_s), m_dir.filePath(u"fout.xml"_s)));
        TAppSettings stored;
        ReadSettings(stored, window.settingsFile);
        QCOMPARE(recentWorkbooks(stored), lastFive);
    }

    void versionOfTheSettingsIsWritten_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("2009") << u"pain.008.001.02"_s;
        QTest::newRow("2019") << u"pain.008.001.08"_s;
    }
    void versionOfTheSettingsIsWritten()
    {
        QFETCH(QString, version);
        Window window(m_dir.path());
        window.settings.XMLVersie = version;
        QVERIFY(window.generate(fixture(u"two_blocks.xlsx"_s), m_output));
        const QByteArray bytes = readFileBytes(m_output);
        QVERIFY(
            bytes.contains("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:" + version.toUtf8() + "\" "));
        QCOMPARE(pain008SchemaName(bytes), version + u".xsd"_s);
        ZELVORA_VERIFY_DOCUMENT(bytes);
    }

    void sameDocumentFromEveryFormat_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("LibreOffice .xls") << u"xls/stop_at_gap-libreoffice.xls"_s;
        QTest::newRow("Gnumeric .xls") << u"xls/stop_at_gap-gnumeric.xls"_s;
        QTest::newRow("LibreOffice .ods") << u"ods/stop_at_gap-libreoffice.ods"_s;
        QTest::newRow("Gnumeric .ods") << u"ods/stop_at_gap-gnumeric.ods"_s;
    }
    void sameDocumentFromEveryFormat()
    {
        // The same debtor list saved in each format, generated at the same moment.
        QFETCH(QString, other);
        const QString lists = QStringLiteral(ZELVORA_FIXTURES "/import/");
        Window fromXlsx(m_dir.path());
        QVERIFY(fromXlsx.generate(lists + u"stop_at_gap.xlsx"_s, m_dir.filePath(u"a.xml"_s)));
        Window fromOther(m_dir.path());
        QVERIFY(fromOther.generate(lists + other, m_dir.filePath(u"b.xml"_s)));

        QCOMPARE(fromXlsx.mXML.count(u"<DrctDbtTxInf>"_s), 3);
        QCOMPARE(fromOther.mXML, fromXlsx.mXML);
        ZELVORA_VERIFY_DOCUMENT(fromOther.mXML.toUtf8());
    }

    void randomDebtorsAtTheirLimits()
    {
        // 300 debtors that pass every check at its limit, among them an empty BIC, both forms of a BIC,
        // the largest amount and a signature of today.
        Window window(m_dir.path());
        QVERIFY2(window.generate(fixture(u"random_debtors.xlsx"_s), m_output),
            qPrintable(window.log.lines.join(u'\n')));
        QCOMPARE(window.counts.FrstCount + window.counts.RcurCount, 300);
        const QByteArray bytes = readFileBytes(m_output);
        QVERIFY(bytes.contains("<Othr><Id>NOTPROVIDED</Id></Othr>"));
        QVERIFY(bytes.contains("<InstdAmt Ccy=\"EUR\">999999999.99</InstdAmt>"));
        QVERIFY(bytes.contains("<DtOfSgntr>2027-01-11</DtOfSgntr>"));
        ZELVORA_VERIFY_DOCUMENT(bytes);
        // The texts longer than the message allows are cut with a word each, which the closing box points to.
        for (const char* cut : { ": Opgelet: Naam werd ingekort tot 70 tekens.",
                 ": Opgelet: Straat + huisnummer werd ingekort tot 70 tekens.",
                 ": Opgelet: Betaalreferentie werd ingekort tot 140 tekens." })
            QVERIFY2(!window.log.lines.filter(QLatin1StringView(cut)).isEmpty(), cut);
        QVERIFY(window.prompts.boxes.last().text.endsWith(u"\nLees de opmerkingen in het analyseverslag."_s));
    }

    // Names and addresses as people have them are written as a person writes them without accents; the list
    // keeps them as they were typed, wherever its code page can.
    void transliteratedTexts_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("2009 version") << u"pain.008.001.02"_s;
        QTest::newRow("2019 version") << u"pain.008.001.08"_s;
    }
    void transliteratedTexts()
    {
        QFETCH(QString, version);
        Window window(m_dir.path());
        window.settings.XMLVersie = version;
        window.settings.InitgPty_Nm = window.settings.Cdtr_Nm = u"Sport & Spel Zoë vzw"_s;
        window.settings.Cdtr_PstlAdr_AdrLine1 = u"Rue de l’Église 5"_s;
        const QString workbook = fixture(u"transliteration.xlsx"_s);
        QVERIFY2(window.generate(workbook, m_output), qPrintable(window.log.lines.join(u'\n')));

        const QString document = window.mXML;
        ZELVORA_VERIFY_DOCUMENT(document.toUtf8());
        QCOMPARE(elementTexts(document, u"Nm"_s),
            (QStringList { u"Sport + Spel Zoe vzw"_s, u"Sport + Spel Zoe vzw"_s, u"Jerome Dupre"_s,
                u"Papadopoulos"_s, u"Sport + Spel Zoe vzw"_s, u"Zoe Daniels"_s, u"Weiss + Odegard"_s,
                u"Walesa"_s, u"Jan Peeters"_s, u"An Smet"_s }));
        QCOMPARE(elementTexts(document, u"MsgId"_s).first().section(u'-', 0, 0), u"SPORTSPELZOEVZW"_s);
        QCOMPARE(elementTexts(document, u"Ustrd"_s),
            (QStringList { u"Lidgeld - 2027 A"_s, u"Lidgeld 2027"_s, u"Cotisation ete"_s, u"Oeuvre 2027"_s,
                u"Lidgeld 2027"_s, u"Lidgeld 2027"_s, u"Lidgeld 2027"_s }));
        QCOMPARE(elementTexts(document, u"EndToEndId"_s).last(), u"K7"_s);
        if (version == u"pain.008.001.08") {
            QCOMPARE(elementTexts(document, u"TwnNm"_s),
                (QStringList { u"Gent"_s, u"Bruxelles"_s, u"Athena"_s, u"Gent"_s, u"Zurich"_s, u"Aebeltoft"_s,
                    u"Warszawa"_s, u"Gent"_s, u"Leuven"_s }));
            QCOMPARE(elementTexts(document, u"AdrLine"_s).mid(1, 2),
                (QStringList { u"Rue de l'Eglise 5"_s, u"Odos Ermou 12"_s }));
        } else {
            QCOMPARE(elementTexts(document, u"AdrLine"_s).mid(4, 6),
                (QStringList { u"Odos Ermou 12"_s, u"10563 Athena"_s, u"Rue de l'Eglise 5"_s, u"9000 Gent"_s,
                    u"Mullerstrasse 3"_s, u"8001 Zurich"_s }));
        }

        // The grid shows what the list holds.
        const auto shown = [&](int row, Debtor::Field field) {
            return window.debtors.data(window.debtors.index(row, field)).toString();
        };
        QCOMPARE(shown(1, Debtor::Naam), u"Zoë Daniëls"_s);
        QCOMPARE(shown(3, Debtor::Naam), u"Papadopoulos"_s);
        QCOMPARE(shown(4, Debtor::Naam), u"Walesa"_s);

        // A customer number written otherwise is a warning: the file is written, the log says so before its
        // summary and the closing box points to it.
        const QString warning = u"Lijn 8: Opgelet: klantnummer 'K_7' wordt geschreven als 'K7'."_s;
        QCOMPARE(window.log.lines.mid(0, 4),
            (QStringList { u"Analyse van Excel bestand:"_s, workbook, u"********************"_s, warning }));
        QCOMPARE(window.log.lines.at(4), u"FRST domicilieringen:"_s);
        QCOMPARE(window.prompts.boxes,
            (QList<Box> { { Kind::Information,
                u"Bestand "_s + m_output + u" aangemaakt."_s + twoFirstCollections + readTheLog } }));
    }

    // Two runs in the same second name their messages apart, to the millisecond.
    void runsInOneSecondNameTheirMessagesApart()
    {
        const double second = today() + 10.25 / 24;
        QStringList messageIds;
        for (const int millisecond : { 120, 121 }) {
            Window window(m_dir.path());
            window.clock = ScriptedClock({ second + millisecond / 86'400'000.0 });
            QVERIFY(window.generate(fixture(u"two_blocks.xlsx"_s), m_output));
            messageIds << elementTexts(window.mXML, u"MsgId"_s);
            for (const QString& id : elementTexts(window.mXML, u"PmtInfId"_s))
                QVERIFY(id.size() <= 35);
            QFile::remove(m_output);
        }
        QCOMPARE(messageIds.size(), 2);
        QVERIFY(messageIds[0] != messageIds[1]);
        QVERIFY(messageIds[1].endsWith(u"121"_s));
    }

    void emptyListWritesNothing()
    {
        Window window(m_dir.path());
        QVERIFY(!window.generate(fixture(u"empty_list.xlsx"_s), m_output));
        QCOMPARE(window.prompts.boxes,
            (QList<Box> { { Kind::Error,
                u"Het Excel bestand bevat geen domicilieringen. Er werd geen XML bestand gemaakt."_s } }));
        QCOMPARE(window.log.lines,
            (QStringList {
                u"Analyse van Excel bestand:"_s, fixture(u"empty_list.xlsx"_s), QString(20, u'*') }));
        QCOMPARE(window.mXML, u"the previous document"_s);
        QVERIFY(!QFile::exists(m_output));
        QVERIFY(!QFile::exists(window.settingsFile));
    }

    void faultyCreditorEndsTheRunBeforeTheImport_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("empty name and number")
            << QStringList { u"InitgPty_Nm"_s, u"InitgPty_Id"_s } << QStringList { QString(), QString() }
            << QStringList { u"Naam van de schuldeiser"_s, u"Ondernemingsnummer"_s };
        QTest::newRow("texts beyond their elements")
            << QStringList { u"InitgPty_Nm"_s, u"InitgPty_Id"_s, u"Cdtr_PstlAdr_AdrLine1"_s,
                   u"Cdtr_PstlAdr_AdrLine2"_s }
            << QStringList { QString(71, u'n'), QString(30, u'1'), QString(71, u's'), QString(71, u'g') }
            << QStringList { u"Naam van de schuldeiser"_s, u"Ondernemingsnummer"_s, u"Straat + huisnummer"_s,
                   u"Postcode + Gemeente"_s };
        QTest::newRow("country, account and identifier with typos")
            << QStringList { u"Cdtr_PstlAdr_Ctry"_s, u"CdtrAcct_Id_IBAN"_s, u"CdtrAgt_FinInstnId_BIC"_s,
                   u"CdtrSchmeId_Id_PrvtId_Othr_Id"_s }
            << QStringList { u"be"_s, u"BE68539007547035"_s, u"GEBABEB"_s, u"BE32ZZZ0123456789"_s }
            << QStringList { u"Landcode"_s, u"IBAN"_s, u"BIC"_s, u"Schuldeisersidentificatie"_s };
        QTest::newRow("the placeholders of a first start")
            << QStringList { u"CdtrAcct_Id_IBAN"_s, u"CdtrAgt_FinInstnId_BIC"_s,
                   u"CdtrSchmeId_Id_PrvtId_Othr_Id"_s }
            << QStringList { u"Uw IBAN"_s, u"Uw BIC"_s, u"BE32ZZZ0000000000"_s }
            << QStringList { u"IBAN"_s, u"BIC"_s, u"Schuldeisersidentificatie"_s };
        // The texts a first start shows what belongs there with, in any case and with blanks around them.
        QTest::newRow("the placeholder texts of a first start")
            << QStringList { u"InitgPty_Nm"_s, u"InitgPty_Id"_s, u"Cdtr_PstlAdr_AdrLine1"_s,
                   u"Cdtr_PstlAdr_AdrLine2"_s }
            << QStringList { u"Uw Bedrijfsnaam"_s, u"0123456789"_s, u" straatnaam "_s, u"GEMEENTE"_s }
            << QStringList { u"Naam van de schuldeiser"_s, u"Ondernemingsnummer"_s, u"Straat + huisnummer"_s,
                   u"Postcode + Gemeente"_s };
        // Their check digits hold, but not the national part's rule.
        QTest::newRow("Belgian identifier without an enterprise number")
            << QStringList { u"CdtrSchmeId_Id_PrvtId_Othr_Id"_s } << QStringList { u"BE68ZZZ0123456789"_s }
            << QStringList { u"Schuldeisersidentificatie"_s };
        QTest::newRow("Dutch identifier without a KvK number and 4 digits")
            << QStringList { u"CdtrSchmeId_Id_PrvtId_Othr_Id"_s } << QStringList { u"NL96ZZZ12345"_s }
            << QStringList { u"Schuldeisersidentificatie"_s };
        QTest::newRow("Belgian enterprise number with a wrong check")
            << QStringList { u"InitgPty_Id"_s } << QStringList { u"BE 0123.456.789"_s }
            << QStringList { u"Ondernemingsnummer"_s };
        QTest::newRow("enterprise number of another country with a hyphen")
            << QStringList { u"Cdtr_PstlAdr_Ctry"_s, u"InitgPty_Id"_s }
            << QStringList { u"NL"_s, u"1234-56"_s } << QStringList { u"Ondernemingsnummer"_s };
        QTest::newRow("name without a letter or digit")
            << QStringList { u"InitgPty_Nm"_s } << QStringList { u"& – €"_s }
            << QStringList { u"Naam van de schuldeiser"_s };
        QTest::newRow("name longer than 70 once spelled out")
            << QStringList { u"InitgPty_Nm"_s } << QStringList { QString(36, QChar(0xDF)) }
            << QStringList { u"Naam van de schuldeiser"_s };
        QTest::newRow("no message version")
            << QStringList { u"XMLVersie"_s } << QStringList { u"pain.008.001.03"_s }
            << QStringList { u"XML-versie"_s };
        QTest::newRow("2019 version, street without town")
            << QStringList { u"XMLVersie"_s, u"Cdtr_PstlAdr_AdrLine2"_s }
            << QStringList { u"pain.008.001.08"_s, QString() }
            << QStringList { u"Postcode + Gemeente: Gemeente ontbreekt."_s };
        QTest::newRow("2019 version, town and postcode too long")
            << QStringList { u"XMLVersie"_s, u"Cdtr_PstlAdr_AdrLine2"_s }
            << QStringList { u"pain.008.001.08"_s, u"B-9000-1234567890 "_s + QString(36, u't') }
            << QStringList { u"Postcode + Gemeente: Gemeente mag hoogstens 35 tekens hebben."_s,
                   u"Postcode + Gemeente: Postcode mag hoogstens 16 tekens hebben."_s };
    }
    void faultyCreditorEndsTheRunBeforeTheImport()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(QStringList, captions);
        const QMap<QString, QString TAppSettings::*> fields {
            { u"InitgPty_Nm"_s, &TAppSettings::InitgPty_Nm },
            { u"InitgPty_Id"_s, &TAppSettings::InitgPty_Id },
            { u"Cdtr_PstlAdr_Ctry"_s, &TAppSettings::Cdtr_PstlAdr_Ctry },
            { u"Cdtr_PstlAdr_AdrLine1"_s, &TAppSettings::Cdtr_PstlAdr_AdrLine1 },
            { u"Cdtr_PstlAdr_AdrLine2"_s, &TAppSettings::Cdtr_PstlAdr_AdrLine2 },
            { u"CdtrAcct_Id_IBAN"_s, &TAppSettings::CdtrAcct_Id_IBAN },
            { u"CdtrAgt_FinInstnId_BIC"_s, &TAppSettings::CdtrAgt_FinInstnId_BIC },
            { u"CdtrSchmeId_Id_PrvtId_Othr_Id"_s, &TAppSettings::CdtrSchmeId_Id_PrvtId_Othr_Id },
            { u"XMLVersie"_s, &TAppSettings::XMLVersie },
        };
        Window window(m_dir.path());
        for (qsizetype i = 0; i < keys.size(); ++i)
            window.settings.*fields.value(keys[i]) = values[i];

        QVERIFY(!window.generate(fixture(u"two_blocks.xlsx"_s), m_output));

        QCOMPARE(window.prompts.boxes,
            (QList<Box> {
                { Kind::Error, u"De parameters zijn onvolledig of foutief:\n"_s + captions.join(u'\n') } }));
        QCOMPARE(window.log.lines, QStringList {});
        QCOMPARE(window.debtors.rowCount(), 0);
        QCOMPARE(window.settings.Excelfilename, QString());
        QCOMPARE(window.mXML, u"the previous document"_s);
        QVERIFY(!QFile::exists(m_output));
        QVERIFY(!QFile::exists(window.settingsFile));
    }

    void creditorAtItsLimitsPasses()
    {
        Window window(m_dir.path());
        window.settings.InitgPty_Nm = window.settings.Cdtr_Nm = QString(69, u'n') + u"\U0001F600"_s;
        // Outside Belgium the enterprise number may hold 29 capitals or digits.
        window.settings.Cdtr_PstlAdr_Ctry = u"NL"_s;
        window.settings.InitgPty_Id = QString(28, u'1') + u'A';
        window.settings.Cdtr_PstlAdr_AdrLine1 = QString(70, u's');
        window.settings.Cdtr_PstlAdr_AdrLine2.clear();
        window.settings.CdtrAgt_FinInstnId_BIC.clear();
        window.settings.CdtrSchmeId_Id_PrvtId_Othr_Id = u"NL69ZZZ123456780000"_s;
        QVERIFY2(window.generate(fixture(u"two_blocks.xlsx"_s), m_output),
            qPrintable(window.prompts.boxes.isEmpty() ? QString() : window.prompts.boxes.first().text));
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
    }

    // An enterprise number as people type it: its blanks, dots and "BE" are left out where it is written.
    void enterpriseNumberAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("dots and blanks") << u"0123.456.749"_s;
        QTest::newRow("BE and blanks") << u"BE 0123 456 749"_s;
        QTest::newRow("BE and dots") << u"BE0123.456.749"_s;
    }
    void enterpriseNumberAsTyped()
    {
        QFETCH(QString, typed);
        Window window(m_dir.path());
        window.settings.InitgPty_Id = typed;
        QVERIFY(window.generate(fixture(u"two_blocks.xlsx"_s), m_output));
        const QStringList ids = elementTexts(window.mXML, u"Id"_s);
        QVERIFY(ids.contains(u"0123456749"_s));
        QVERIFY(ids.contains(u"DOM8000123456749"_s));
        ZELVORA_VERIFY_DOCUMENT(window.mXML.toUtf8());
    }

    void importRefusalEndsTheRun()
    {
        Window window(m_dir.path());
        QVERIFY(!window.generate(fixture(u"bad_amount.xlsx"_s), m_output));
        QCOMPARE(window.mXML, u"the previous document"_s);
        QVERIFY(window.log.lines.contains(u"Lijn 2: Bedrag moet > 0 zijn."_s));
        QCOMPARE(window.prompts.boxes,
            (QList<Box> { { Kind::Error,
                u"Er zijn fouten in het Excel bestand. Gelieve deze eerst te corrigeren en opnieuw te proberen."_s } }));
        QVERIFY(!QFile::exists(m_output));
        QVERIFY(!QFile::exists(window.settingsFile));
    }

    void existingFile_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void existingFile()
    {
        QFETCH(bool, answer);
        writeFileBytes(m_output, "the previous file");
        Window window(m_dir.path());
        window.prompts.scriptConfirm({ answer });
        const QString previousOutput = window.settings.XMLOutputFilename;

        QCOMPARE(window.generate(fixture(u"two_blocks.xlsx"_s), m_output), answer);

        const QString question = u"Het bestand "_s + m_output + u" bestaat al. Overschrijven?"_s;
        // Only a file written is recorded.
        QCOMPARE(window.settings.XMLOutputFilename, answer ? m_output : previousOutput);
        QVERIFY(window.mXML.startsWith(u"<?xml"_s));
        if (answer) {
            QCOMPARE(window.prompts.boxes,
                (QList<Box> { { Kind::Confirm, question },
                    { Kind::Information,
                        u"Bestand "_s + m_output + u" aangemaakt."_s + twoFirstCollections } }));
            QCOMPARE(window.log.lines.last(), u"Geproduceerd XML bestand: "_s + m_output);
            QCOMPARE(readFileBytes(m_output), window.mXML.toUtf8());
            QCOMPARE(
                IniFile(window.settingsFile).ReadString(u"Settings"_s, u"XMLOutputFilename"_s, {}), m_output);
            ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
        } else {
            QCOMPARE(window.prompts.boxes,
                (QList<Box> { { Kind::Confirm, question },
                    { Kind::Error,
                        u"Bestand "_s + m_output + u" bestaat al en werd NIET overschreven."_s } }));
            QCOMPARE(window.log.lines.last(), u"XML bestand bestaat reeds en werd NIET overschreven!"_s);
            QCOMPARE(readFileBytes(m_output), QByteArray("the previous file"));
            QVERIFY(!QFile::exists(window.settingsFile));
            ZELVORA_VERIFY_DOCUMENT(window.mXML.toUtf8());
        }
        // The document written while the question waited is gone with the answer No, published with Yes.
        QStringList expected { u"incasso.xml"_s };
        if (answer) {
            expected.append(QFileInfo(window.settingsFile).fileName());
#ifdef Q_OS_WIN
            // Windows locks the settings through a file of their own beside them, which stays.
            expected.append(QFileInfo(window.settingsFile).fileName() + u".lock"_s);
#endif
        }
        QCOMPARE(folderEntries(), expected);
    }

    void readOnlyFileAnsweredYesStaysUnchanged()
    {
        writeFileBytes(m_output, "the previous file");
        QVERIFY(QFile::setPermissions(m_output, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        Window window(m_dir.path());
        window.prompts.scriptConfirm({ true });

        QVERIFY_THROWS_EXCEPTION(ZelvoraError, window.generate(fixture(u"two_blocks.xlsx"_s), m_output));

        QCOMPARE(readFileBytes(m_output), QByteArray("the previous file"));
        QVERIFY(!QFile::exists(window.settingsFile));
        // The summary, without a closing line.
        QCOMPARE(window.log.lines.last(), u"XML-versie: pain.008.001.02"_s);
        QCOMPARE(window.prompts.boxes.size(), 1);
        ZELVORA_VERIFY_DOCUMENT(window.mXML.toUtf8());
        QCOMPARE(folderEntries(), QStringList { u"incasso.xml"_s });
    }

    void directoryOfThatNameIsNeverAskedAbout()
    {
        QVERIFY(QDir().mkpath(m_output));
        Window window(m_dir.path());
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, window.generate(fixture(u"two_blocks.xlsx"_s), m_output));
        QVERIFY(window.prompts.boxes.isEmpty());
        QVERIFY(QFileInfo(m_output).isDir());
        QVERIFY(!QFile::exists(window.settingsFile));
        ZELVORA_VERIFY_DOCUMENT(window.mXML.toUtf8());
    }

#ifndef Q_OS_WIN
    // Not asked about, nothing is replaced: what took the name after the question (here a link that points
    // nowhere, which the question does not see) stays, and the run ends as when the user said No. (Such a
    // link asks for a right that users lack on Windows.)
    void nameTakenAfterTheQuestionIsNotReplaced()
    {
        QVERIFY(QFile::link(m_dir.filePath(u"elsewhere.xml"_s), m_output));
        Window window(m_dir.path());

        QVERIFY(!window.generate(fixture(u"two_blocks.xlsx"_s), m_output));

        QCOMPARE(window.prompts.boxes,
            (QList<Box> {
                { Kind::Error,
                    u"Bestand "_s + m_output + u" bestaat al en werd NIET overschreven."_s } }));
        QCOMPARE(window.log.lines.last(), u"XML bestand bestaat reeds en werd NIET overschreven!"_s);
        QVERIFY(QFileInfo(m_output).isSymLink());
        QCOMPARE(folderEntries(), QStringList { u"incasso.xml"_s });
        ZELVORA_VERIFY_DOCUMENT(window.mXML.toUtf8());
    }
#endif

    // A pipe is no file: nobody is asked, and it is not swapped for one.
    void pipeOfThatNameIsRefused()
    {
        if (!makePipe(m_output))
            QSKIP("this system has no pipe that stands in a folder");
        Window window(m_dir.path());
        try {
            window.generate(fixture(u"two_blocks.xlsx"_s), m_output);
            QFAIL("a pipe was written");
        } catch (const ZelvoraError& error) {
            QCOMPARE(
                error.message(), u"Unable to write to "_s + m_output + u": het is geen gewoon bestand"_s);
        }
        QVERIFY(window.prompts.boxes.isEmpty());
        QVERIFY(!QFileInfo(m_output).isFile() && QFileInfo::exists(m_output));
        QVERIFY(!QFile::exists(window.settingsFile));
    }

    // A workbook that is a pipe would keep the import waiting for a writer for ever.
    void workbookThatIsAPipeIsRefused()
    {
        const QString workbook = m_dir.filePath(u"lijst.xlsx"_s);
        if (!makePipe(workbook))
            QSKIP("this system has no pipe that stands in a folder");
        Window window(m_dir.path());
        try {
            window.generate(workbook, m_output);
            QFAIL("a pipe was read as a workbook");
        } catch (const ZelvoraError& error) {
            QCOMPARE(error.message(),
                u"Kan de werkmap \""_s + workbook + u"\" niet openen: het is geen gewoon bestand"_s);
        }
        QVERIFY(!QFile::exists(m_output));
    }

    void failedQuestionIsReportedAndTheFileKept()
    {
        struct FailingQuestion : RecordingPrompts
        {
            bool confirm(const QString& text) override
            {
                RecordingPrompts::boxes.append({ Kind::Confirm, text });
                throw ZelvoraError(u"no answer"_s);
            }
        };
        writeFileBytes(m_output, "the previous file");
        Window window(m_dir.path());
        FailingQuestion prompts;
        GenerateContext context { window.settings, window.settingsFile, window.debtors, window.counts,
            &window.mXML, window.log, prompts, window.clock };

        QVERIFY(!GenerateXml(fixture(u"two_blocks.xlsx"_s), m_output, collectionDate(), context));

        QCOMPARE(prompts.boxes.at(1),
            (Box { Kind::Information, u"Bestandsnaam "_s + m_output + u" is niet geldig."_s }));
        QCOMPARE(
            prompts.boxes.at(2).text, u"Bestand "_s + m_output + u" bestaat al en werd NIET overschreven."_s);
        QCOMPARE(readFileBytes(m_output), QByteArray("the previous file"));
        ZELVORA_VERIFY_DOCUMENT(window.mXML.toUtf8());
    }

    void unwritableSettingsFileComesAfterTheDocument()
    {
        Window window(m_dir.path());
        window.settingsFile = m_dir.filePath(u"missing folder/Zelvora.ini"_s);
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, window.generate(fixture(u"two_blocks.xlsx"_s), m_output));
        QCOMPARE(readFileBytes(m_output), window.mXML.toUtf8());
        QVERIFY(window.prompts.boxes.isEmpty());
        QCOMPARE(window.log.lines.last(), u"XML-versie: pain.008.001.02"_s);
        ZELVORA_VERIFY_DOCUMENT(readFileBytes(m_output));
    }
};

QTEST_GUILESS_MAIN(TestGenerate)
#include "test_generate.moc"
