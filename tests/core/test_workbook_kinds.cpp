#include "core/spreadsheet/Workbook.h"
#include "support/CellValueTest.h"

#include "core/common/ZelvoraError.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString kindsFile(const char* name)
{
    return QStringLiteral(ZELVORA_FIXTURES "/kinds/") + QLatin1String(name);
}

// The workbooks that hold the same "Soorten" sheet (see fixtures/kinds/make_kinds.py), by producer and
// format.
struct KindsWorkbook
{
    const char* file;
    // false: the producer keeps no cached results, so every formula reads as "".
    bool formulaResults;
    // The second sheet is a chart sheet (LibreOffice turns it into a worksheet with a chart).
    bool chartSheet;
    // B12 holds "a_x0041_b": written escaped by most, left bare (so read as "aAb") by some.
    const char* escapeLookalike;
    bool date1904;
};

const KindsWorkbook kindsWorkbooks[] = {
    { "xlsxwriter_kinds.xlsx", true, true, "a_x0041_b", false },
    { "xlsxwriter_1904.xlsx", true, true, "a_x0041_b", true },
    { "openpyxl_kinds.xlsx", false, true, "aAb", false },
    { "openpyxl_1904.xlsx", false, true, "aAb", true },
    { "libreoffice_kinds.xlsx", true, false, "a_x0041_b", false },
    { "libreoffice_1904.xlsx", true, false, "a_x0041_b", true },
    // The LibreOffice files above saved as .xls by LibreOffice and by Gnumeric (make_xls_fixtures.sh).
    // Gnumeric's .xlsx import does not undo the "_x005F_" escape of B12, so its .xls keeps it.
    { "libreoffice_kinds.xls", true, false, "a_x0041_b", false },
    { "libreoffice_1904.xls", true, false, "a_x0041_b", true },
    { "gnumeric_kinds.xls", true, false, "a_x005F_x0041_b", false },
    { "gnumeric_1904.xls", true, false, "a_x005F_x0041_b", true },
};

// 27/01/2014 and 13:45 as day numbers.
constexpr double day = 41666;
constexpr double time1345 = (13 * 60 + 45) / 1440.0;

struct Expected
{
    qint32 sheet;
    qint32 row;
    qint32 column;
    CellValue value;
};

std::vector<Expected> soortenSheet(const KindsWorkbook& workbook)
{
    const auto text = CellValue::textValue;
    const auto formula = [&](CellValue value) {
        return workbook.formulaResults ? value : CellValue::textValue(QStringLiteral(""));
    };
    return {
        { 1, 1, 2, text("Jansen") },
        { 1, 1, 3, formula(text("Jansen")) },
        { 1, 2, 2, text("Van Dam") },
        { 1, 3, 2, CellValue::real(1001) },
        { 1, 3, 3, formula(CellValue::real(1001)) },
        { 1, 4, 2, CellValue::real(1001.5) },
        { 1, 4, 3, formula(CellValue::real(1001.5)) },
        { 1, 5, 2, CellValue::date(day) },
        { 1, 5, 3, formula(CellValue::date(day)) },
        { 1, 6, 2, CellValue::date(day + time1345) },
        { 1, 6, 3, formula(CellValue::date(day + time1345)) },
        { 1, 7, 2, CellValue::currency(12.3457) },
        { 1, 7, 3, formula(CellValue::currency(12.3457)) },
        { 1, 8, 2, CellValue::boolean(true) },
        { 1, 8, 3, formula(CellValue::boolean(true)) },
        { 1, 9, 2, CellValue::boolean(false) },
        { 1, 9, 3, formula(CellValue::boolean(false)) },
        { 1, 10, 2, CellValue::error("#N/A") },
        { 1, 10, 3, formula(CellValue::error("#DIV/0!")) },
        { 1, 11, 2, text(" 1001 ") },
        { 1, 11, 3, text("") },
        { 1, 12, 2, text(workbook.escapeLookalike) },
        // A time alone lies on day 0 of the workbook's date system: 1899-12-30 or 1904-01-01.
        { 1, 13, 2, CellValue::date((workbook.date1904 ? 1462 : 0) + time1345) },
        { 1, 14, 2, CellValue::real(0.25) },
        { 1, 15, 2, CellValue::real(1.5e-10) },
        { 1, 16, 2, text("1001") },
        { 1, 17, 2, CellValue::currency(-2.5) },
        { 1, 18, 2, CellValue::empty() },
        { 1, 1, 1, CellValue::empty() },
        { 3, 1, 1, text("na de grafiek") },
    };
}

// The LibreOffice .xlsx files above saved as .ods by LibreOffice and by Gnumeric (make_ods_fixtures.sh), with
// what the .ods files hold otherwise: neither keeps B17's currency, LibreOffice writes the results of TRUE()
// and FALSE() as numbers, Gnumeric B7's currency as a number and, as for its .xls, B12's escape as it stands.
struct OdsKindsWorkbook
{
    KindsWorkbook workbook;
    std::vector<Expected> differences;
};

const OdsKindsWorkbook odsKindsWorkbooks[] = {
    { { "libreoffice_kinds.ods", true, false, "a_x0041_b", false }, { { 1, 17, 2, CellValue::real(-2.5) } } },
    { { "libreoffice_1904.ods", true, false, "a_x0041_b", true }, { { 1, 17, 2, CellValue::real(-2.5) } } },
    { { "gnumeric_kinds.ods", true, false, "a_x005F_x0041_b", false },
        { { 1, 7, 2, CellValue::real(12.345678) }, { 1, 7, 3, CellValue::real(12.345678) },
            { 1, 17, 2, CellValue::real(-2.5) } } },
    { { "gnumeric_1904.ods", true, false, "a_x005F_x0041_b", true },
        { { 1, 7, 2, CellValue::real(12.345678) }, { 1, 7, 3, CellValue::real(12.345678) },
            { 1, 17, 2, CellValue::real(-2.5) } } },
};

std::vector<Expected> odsSoortenSheet(const OdsKindsWorkbook& ods)
{
    std::vector<Expected> cells = soortenSheet(ods.workbook);
    for (const Expected& different : ods.differences) {
        for (Expected& cell : cells) {
            if (cell.sheet == different.sheet && cell.row == different.row && cell.column == different.column)
                cell.value = different.value;
        }
    }
    return cells;
}

QString odsFile(const char* name) { return QStringLiteral(ZELVORA_FIXTURES "/ods/") + QLatin1String(name); }

// Files that show one thing each; see make_kinds.py for how they were made.
const std::pair<const char*, std::vector<Expected>> otherWorkbooks[] = {
    { "xlsxwriter_inline.xlsx",
        {
            { 1, 1, 1, CellValue::textValue("Jansen") },
            { 1, 2, 1, CellValue::textValue("Van Dam") },
            { 1, 3, 1, CellValue::textValue(" ") },
            { 1, 4, 1, CellValue::textValue("a_x0041_b") },
            { 1, 5, 1, CellValue::textValue("regel 1\nregel 2\r") },
        } },
    { "openpyxl_isodates.xlsx",
        {
            { 1, 1, 2, CellValue::date(day) },
            { 1, 2, 2, CellValue::date(day + time1345) },
            { 1, 3, 2, CellValue::date(time1345) },
        } },
    { "handmade_norefs.xlsx",
        {
            { 1, 1, 1, CellValue::textValue("een") },
            { 1, 1, 2, CellValue::real(2) },
            { 1, 1, 3, CellValue::textValue("rijke tekst") },
            { 1, 2, 1, CellValue::textValue("binnen") },
            { 1, 2, 2, CellValue::empty() },
            { 1, 2, 4, CellValue::textValue("  binnen  ") },
            { 1, 2, 5, CellValue::textValue("Van Dam") },
            { 1, 3, 1, CellValue::empty() },
            { 1, 5, 1, CellValue::date(day) },
            { 1, 5, 2, CellValue::date(day + time1345) },
            { 1, 5, 3, CellValue::date(time1345) },
            { 1, 6, 1, CellValue::textValue("regel\r\ntwee") },
            { 1, 6, 2, CellValue::textValue("_x0041_") },
            { 1, 6, 3, CellValue::textValue("   ") },
            { 1, 6, 4, CellValue::textValue("tab\teinde") },
            { 1, 6, 5, CellValue::error("#DIV/0!") },
            { 1, 7, 1, CellValue::textValue("rijke tekst") },
            { 1, 7, 2, CellValue::textValue("rijke tekst") },
            { 1, 7, 3, CellValue::textValue("rijke tekst") },
            { 1, 7, 4, CellValue::textValue("rijke tekst") },
            { 1, 7, 5, CellValue::textValue("een") },
            { 2, 1, 1, CellValue::textValue("tweede") },
        } },
    { "handmade_strict.xlsx",
        {
            { 1, 1, 1, CellValue::date(day) },
            // 12.34565 is stored just below the tie, so it rounds down.
            { 1, 1, 2, CellValue::currency(12.3456) },
            { 1, 1, 3, CellValue::date(day + 0.5) },
            { 1, 1, 4, CellValue::currency(-7) },
            { 1, 1, 5, CellValue::real(350) },
            { 1, 1, 6, CellValue::textValue("strikt") },
            { 1, 1, 7, CellValue::boolean(true) },
        } },
};

void addRows(const char* file, const std::vector<Expected>& cells, const QString& path)
{
    for (const Expected& cell : cells) {
        QTest::addRow("%s sheet %d row %d col %d", file, cell.sheet, cell.row, cell.column)
            << path << cell.sheet << cell.row << cell.column << cell.value;
    }
}

void addRows(const char* file, const std::vector<Expected>& cells) { addRows(file, cells, kindsFile(file)); }

// A hand-made .ods (ods/make_handmade.py): each kind of cell and text, repeated rows and columns, a covered
// cell, a hidden second sheet and, after the third, the table of a DDE link, which is no sheet.
const std::vector<Expected> handmadeOds = {
    { 1, 1, 1, CellValue::textValue("een rijke tekst") },
    { 1, 1, 2, CellValue::real(2) },
    // White space collapsed, none at the start; the last blank kept, as the producers write it.
    { 1, 1, 3, CellValue::textValue("twee spaties ") },
    { 1, 1, 4, CellValue::textValue("a   b") },
    { 1, 1, 5, CellValue::textValue("tab\teinde") },
    { 1, 2, 1, CellValue::textValue("regel 1\nregel 2") },
    { 1, 2, 2, CellValue::textValue("regel\ntwee") },
    // Not the annotation, the shape's text or the note's body.
    { 1, 2, 3, CellValue::textValue("zichtbaar") },
    { 1, 2, 4, CellValue::textValue("cel") },
    { 1, 2, 5, CellValue::textValue("voet1") },
    { 1, 3, 1, CellValue::boolean(true) },
    { 1, 3, 2, CellValue::real(0.25) },
    // 12.34565 is stored just below the tie, so it rounds down.
    { 1, 3, 3, CellValue::currency(12.3456) },
    { 1, 3, 4, CellValue::date(day + 0.5) },
    { 1, 3, 5, CellValue::date(1.5) },
    { 1, 4, 1, CellValue::textValue("") },
    { 1, 4, 2, CellValue::textValue("zonder soort") },
    { 1, 4, 3, CellValue::error("#DIV/0!") },
    { 1, 4, 4, CellValue::textValue("waarde") },
    { 1, 4, 5, CellValue::textValue(u"Zoë"_s) },
    { 1, 5, 1, CellValue::textValue("drie") },
    { 1, 5, 3, CellValue::textValue("drie") },
    { 1, 5, 4, CellValue::empty() },
    { 1, 6, 1, CellValue::textValue("samen") },
    { 1, 6, 2, CellValue::textValue("bedekt") },
    { 1, 6, 3, CellValue::real(7) },
    { 1, 7, 1, CellValue::real(9) },
    { 1, 9, 1, CellValue::real(9) },
    { 1, 9, 4, CellValue::textValue("herhaald") },
    { 1, 9, 2, CellValue::empty() },
    { 1, 10, 1, CellValue::textValue("in kop") },
    { 1, 11, 1, CellValue::empty() },
    { 1, 1048575, 1, CellValue::empty() },
    { 1, 1048576, 1, CellValue::textValue("laatste") },
    { 2, 1, 1, CellValue::textValue("verborgen blad") },
    { 3, 1, 1, CellValue::textValue("derde") },
};

} // namespace

class TestWorkbookKinds : public QObject
{
    Q_OBJECT
private slots:
    void cell_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint32>("sheet");
        QTest::addColumn<qint32>("row");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<CellValue>("expected");
        for (const KindsWorkbook& workbook : kindsWorkbooks)
            addRows(workbook.file, soortenSheet(workbook));
        for (const OdsKindsWorkbook& ods : odsKindsWorkbooks)
            addRows(ods.workbook.file, odsSoortenSheet(ods));
        for (const auto& [file, cells] : otherWorkbooks)
            addRows(file, cells);
        addRows("handmade_cells.ods", handmadeOds, odsFile("handmade_cells.ods"));
    }
    void cell()
    {
        QFETCH(QString, file);
        QFETCH(qint32, sheet);
        QFETCH(qint32, row);
        QFETCH(qint32, column);
        QFETCH(CellValue, expected);
        const CellValue value = Workbook::open(file)->sheet(sheet)->cell(row, column);
        QCOMPARE(value.kind, expected.kind);
        QCOMPARE(value.text, expected.text);
        // Producers write a time of day with 15 to 17 significant digits.
        QCOMPARE(value.number, expected.number);
    }

    void secondSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("chartSheet");
        for (const KindsWorkbook& workbook : kindsWorkbooks)
            QTest::newRow(workbook.file) << kindsFile(workbook.file) << workbook.chartSheet;
        for (const OdsKindsWorkbook& ods : odsKindsWorkbooks)
            QTest::newRow(ods.workbook.file) << kindsFile(ods.workbook.file) << ods.workbook.chartSheet;
    }
    void secondSheet()
    {
        QFETCH(QString, file);
        QFETCH(bool, chartSheet);
        const auto workbook = Workbook::open(file);
        if (!chartSheet) {
            QCOMPARE(workbook->sheet(2)->cell(1, 1), CellValue::empty());
            return;
        }
        try {
            workbook->sheet(2);
            QFAIL("a chart sheet was taken as a worksheet");
        } catch (const ZelvoraError& error) {
            QVERIFY2(error.message().contains(u"grafiekblad"), qPrintable(error.message()));
            QVERIFY2(error.message().contains(file), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkbookKinds)
#include "test_workbook_kinds.moc"
