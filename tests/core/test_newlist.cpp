#include "core/common/DayNumber.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "core/import/WorkbookLayout.h"
#include "core/newlist/NewDebtorList.h"
#include "core/spreadsheet/zip/ZipPackage.h"
#include "support/DebtorRecords.h"
#include "support/FileBytes.h"
#include "support/RecordingLog.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(TAppSettings)

namespace {

// Where the system's temporary files go, for this process from now on.
void useTemporaryFolder(const QString& folder)
{
#ifdef Q_OS_WIN
    // The narrow environment would pass the name through the ANSI code page.
    for (const wchar_t* name : { L"TMP", L"TEMP" })
        QVERIFY(SetEnvironmentVariableW(
            name, reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16())));
#else
    qputenv("TMPDIR", QFile::encodeName(folder));
#endif
    QCOMPARE(QDir(QDir::tempPath()).canonicalPath(), QDir(folder).canonicalPath());
}

const QDate today(2027, 1, 11);

// A package part, whole.
QByteArray partOf(const QString& workbook, const QString& entry)
{
    QByteArray bytes;
    std::vector<char> room(65536);
    ZipPackage(WorkbookFile::open(workbook))
        .read(
            entry, [&] { return std::span<char>(room); },
            [&](size_t count) {
                bytes.append(room.data(), qsizetype(count));
                return true;
            });
    return bytes;
}

// The number format of each column's cells as the sheet's column styles give them: the format's code, or its
// built-in number.
QMap<int, QString> columnFormats(const QString& workbook, int sheet)
{
    const QString styles = QString::fromUtf8(partOf(workbook, u"xl/styles.xml"_s));
    QMap<int, QString> codes;
    for (const auto& format :
        QRegularExpression(uR"re(<numFmt numFmtId="(\d+)" formatCode="([^"]*)")re"_s).globalMatch(styles))
        codes[format.captured(1).toInt()] = format.captured(2);
    QList<int> cellFormats;
    const QString cellXfs = styles.section(u"<cellXfs"_s, 1).section(u"</cellXfs>"_s, 0, 0);
    for (const auto& xf : QRegularExpression(uR"re(<xf numFmtId="(\d+)")re"_s).globalMatch(cellXfs))
        cellFormats << xf.captured(1).toInt();
    const QString columns = QString::fromUtf8(partOf(workbook, u"xl/worksheets/sheet%1.xml"_s.arg(sheet)));
    QMap<int, QString> formats;
    for (const auto& column :
        QRegularExpression(uR"re(<col min="(\d+)" max="\d+" width="[^"]*" style="(\d+)")re"_s)
            .globalMatch(columns)) {
        const int id = cellFormats.value(column.captured(2).toInt());
        formats[column.captured(1).toInt()] = codes.value(id, QString::number(id));
    }
    return formats;
}

} // namespace

// A new debtor list in the layout of the settings, read back by the import as the user's list would be.
class TestNewList : public QObject
{
    Q_OBJECT
private slots:
    // The scratch files of the writer go where the system keeps temporary files: there, and in the list's
    // own folder, a name in another script than the code page's.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString temporary = m_dir.filePath(u"Tijdelijk Ωμέγα"_s);
        QVERIFY(QDir().mkpath(temporary));
        useTemporaryFolder(temporary);
    }
    void init()
    {
        m_folder = m_dir.filePath(u"Dłużnicy Ελλάδα %1"_s.arg(++m_round));
        QVERIFY(QDir().mkpath(m_folder));
    }

    void readBackGivesTheExampleRow_data()
    {
        QTest::addColumn<TAppSettings>("settings");
        QTest::addColumn<int>("titleRow");
        QTest::newRow("default layout") << debtorLayout() << 1;
        // The fields in another order, further down, on the third sheet.
        TAppSettings shuffled = debtorLayout(6);
        shuffled.ExcelTabSheet = 3;
        shuffled.ExcelColumnKlantID = 4;
        shuffled.ExcelColumnNaam = 1;
        shuffled.ExcelColumnAdres2 = 15;
        shuffled.ExcelColumnIBAN = 2;
        shuffled.ExcelColumnDatumHandtekening = 20;
        QTest::newRow("columns of the settings, sheet 3, from row 6") << shuffled << 5;
        QTest::newRow("no room for titles") << debtorLayout(1) << 0;
    }
    void readBackGivesTheExampleRow()
    {
        QFETCH(TAppSettings, settings);
        QFETCH(int, titleRow);
        const QString path = QDir(m_folder).filePath(u"Leden €.xlsx"_s);
        QVERIFY(writeNewDebtorList(path, settings, today, false));

        ImportedDebtors debtors;
        ImportResult result;
        RecordingLog log;
        RecordingPrompts prompts;
        const ScriptedClock clock({ toDayNumber(today) + 0.5 });
        QVERIFY(!read_excelfile(path, settings, debtors, result, log, prompts, clock));
        // Each field as typed (the IBAN without its blanks, as the import keeps it); the IBAN is refused, so
        // that an example left in the list never reaches the bank.
        QCOMPARE(debtorRecords(debtors),
            QList<QStringList>({ { u"0001"_s, u"Voorbeeld - vervang deze lijn"_s, u"Kerkstraat 1"_s,
                u"9000 Gent"_s, u"BE"_s, QString(), u"BE00000000000000"_s, u"GEBABEBB"_s, u"12.5"_s,
                u"FRST"_s, u"Lidgeld 2027"_s, QString::number(toDayNumber(today), 'g', 17) } }));
        QCOMPARE(
            log.lines.mid(3), QStringList { u"Lijn %1: Foutief IBAN-nummer."_s.arg(settings.ExcelFirstRow) });
        QCOMPARE(result.FrstCount, 1);

        // The titles above the example, as the parameters dialog names the fields; none without room.
        const QString sheet
            = QString::fromUtf8(partOf(path, u"xl/worksheets/sheet%1.xml"_s.arg(settings.ExcelTabSheet)));
        QCOMPARE(sheet.contains(u"<row r=\"%1\""_s.arg(titleRow)), titleRow > 0);
        const QString strings = QString::fromUtf8(partOf(path, u"xl/sharedStrings.xml"_s));
        QCOMPARE(strings.contains(u"Uniek klantnummer"_s), titleRow > 0);
        QCOMPARE(strings.contains(u"Datum handtekening"_s), titleRow > 0);

        // What the user types into the columns keeps its form: text where leading zeros matter, the amount
        // with two decimals, the signature as a date.
        const QMap<int, QString> formats = columnFormats(path, settings.ExcelTabSheet);
        for (const auto field :
            { Debtor::KlantID, Debtor::DOM80, Debtor::IBAN, Debtor::BIC, Debtor::BetaalRef })
            QCOMPARE(formats.value(columnOf(settings, field)), u"@"_s);
        QCOMPARE(formats.value(settings.ExcelColumnBedrag), u"0.00"_s);
        QCOMPARE(formats.value(settings.ExcelColumnDatumHandtekening), u"14"_s);
        QVERIFY(!formats.contains(settings.ExcelColumnNaam)); // General, as any other
    }

    // A file of that name is replaced only when the user agreed to; the file is written whole or not at all.
    void existingFileIsReplacedOnlyWhenAgreed()
    {
        const QString path = QDir(m_folder).filePath(u"lijst.xlsx"_s);
        writeFileBytes(path, "the previous list");
        QVERIFY(!writeNewDebtorList(path, debtorLayout(), today, false));
        QCOMPARE(readFileBytes(path), QByteArray("the previous list"));
        QVERIFY(writeNewDebtorList(path, debtorLayout(), today, true));
        QVERIFY(readFileBytes(path).startsWith("PK"));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList { u"lijst.xlsx"_s });
    }

    void layoutThatCannotBeWritten_data()
    {
        QTest::addColumn<TAppSettings>("settings");
        QTest::addColumn<QString>("message");
        TAppSettings noColumn = debtorLayout();
        noColumn.ExcelColumnBIC = 0;
        QTest::newRow("no column") << noColumn
                                   << u"De kolom van BIC in de parameters moet tussen 1 en 16384 liggen."_s;
        TAppSettings twice = debtorLayout();
        twice.ExcelColumnBetaalRef = twice.ExcelColumnNaam;
        QTest::newRow("two fields in a column")
            << twice << u"In de parameters staan Naam en Betaalreferentie in dezelfde kolom (2)."_s;
        TAppSettings noSheet = debtorLayout();
        noSheet.ExcelTabSheet = 0;
        QTest::newRow("no sheet") << noSheet
                                  << u"Het sheetnummer in de parameters moet tussen 1 en 255 liggen."_s;
        QTest::newRow("no row") << debtorLayout(
            0) << u"De eerste rij met gegevens in de parameters moet tussen 1 en 1048576 liggen."_s;
    }
    void layoutThatCannotBeWritten()
    {
        QFETCH(TAppSettings, settings);
        QFETCH(QString, message);
        const QString path = QDir(m_folder).filePath(u"lijst.xlsx"_s);
        QCOMPARE(thrownMessage([&] { writeNewDebtorList(path, settings, today, false); }), message);
        QVERIFY(!QFile::exists(path));
    }

private:
    QTemporaryDir m_dir;
    QString m_folder; // of each test's lists
    int m_round = 0;
};

QTEST_GUILESS_MAIN(TestNewList)
#include "test_newlist.moc"
