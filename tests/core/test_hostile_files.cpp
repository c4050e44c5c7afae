#include "core/common/ZelvoraError.h"
#include "core/spreadsheet/SheetRow.h"
#include "core/spreadsheet/Workbook.h"
#include "support/CellValueTest.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Written at build time by tests/fixtures/damaged/make_hostile.py: small on disk, huge once inflated.
QString hostile(const QString& name) { return QStringLiteral(ZELVORA_HOSTILE_DIR "/") + name; }

constexpr int MiB = 1024;
}

// Each hostile workbook is either read as it should be or refused with the damaged-file error, within a
// ceiling on memory, and nothing but the reader's own error is said.
class TestHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void readOrRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint32>("row");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<CellValue>("cell"); // when it is read
        QTest::addColumn<QString>("refusal"); // the damage named; empty when it is read
        QTest::addColumn<int>("ceilingKiB");
        const CellValue none;
        const auto read = [](const char* file, qint32 row, qint32 column, const CellValue& cell,
                              int ceiling) {
            QTest::newRow(file) << QString::fromLatin1(file) << row << column << cell << QString() << ceiling;
        };
        const auto refused = [&](const char* file, const QString& refusal, int ceiling) {
            QTest::newRow(file) << QString::fromLatin1(file) << 1 << 1 << none << refusal << ceiling;
        };
        const QString tooLong = u"cel A1: een tekst van meer dan 32767 tekens"_s;
        const QString tooLarge = u"meer dan 512 MB aan celgegevens"_s;
        const QString longCode = u"xl/styles.xml: getalnotatie 164 is langer dan 255 tekens"_s;

        refused("inline_string_1gib.xlsx", tooLong, 128 * MiB);
        refused("text_over_limit.xlsx", tooLong, 128 * MiB);
        read("text_at_limit.xlsx", 1, 1, CellValue::textValue(QString(32767, u'a')), 128 * MiB);
        refused("value_2gib.xlsx", u"cel A1: een waarde langer dan een cel kan bevatten"_s, 128 * MiB);
        refused("shared_string_1gib.xlsx", u"gedeelde tekst 0 is langer dan 32767 tekens"_s, 128 * MiB);
        refused("shared_strings_bomb.xlsx", tooLarge, 1024 * MiB);
        read("repeated_row.xlsx", 2, 12, CellValue::textValue(u"debiteur"_s), 256 * MiB);
        refused("filled_sheet.xlsx", tooLarge, 1024 * MiB);
        refused("rows_past_the_last.xlsx", u"rij 1048577 ligt buiten 1..1048576"_s, 256 * MiB);
        refused("wide_row_of_long_texts.xlsx", tooLarge, 1024 * MiB);
        read("huge_counts.xlsx", 1, 1, CellValue::textValue(u"Jansen"_s), 128 * MiB);
        read("styles_at_limits.xlsx", 1, 1, CellValue::date(45000), 256 * MiB);
        read("styles_one_format.xlsx", 1, 1, CellValue::date(45000), 128 * MiB);
        refused("styles_over_limit.xlsx", u"xl/styles.xml: meer dan 65536 celopmaken"_s, 128 * MiB);
        refused("format_code_over_limit.xlsx", longCode, 128 * MiB);
        refused("styles_slow.xlsx", longCode, 128 * MiB);
        refused("styles_endless.xlsx", longCode, 128 * MiB);
        read("styles_named_often.xlsx", 1, 1, CellValue::date(45000), 128 * MiB);
        refused("two_styles_parts.xlsx",
            u"xl/workbook.xml verwijst naar meer dan één onderdeel van het soort styles"_s, 128 * MiB);
        const QString tooManyNames = u"meer dan 16 MB aan namen"_s;
        refused("sheet_names_bomb.xlsx", u"xl/workbook.xml: "_s + tooManyNames, 128 * MiB);
        refused(
            "relationship_targets_bomb.xlsx", u"xl/_rels/workbook.xml.rels: "_s + tooManyNames, 128 * MiB);
        refused("long_sheet_name.xlsx", u"het blad \""_s + QString(100, u'n') + u"…\" verwijst naar"_s,
            128 * MiB);
        refused("case_duplicates.xlsx", u"het onderdeel xl/worksheets/sheet1.xml komt meer dan eens voor"_s,
            128 * MiB);
        refused("part_over_4gib.xlsx", u"xl/worksheets/sheet1.xml is uitgepakt groter dan 4 GB"_s, 128 * MiB);
        refused("deep_nesting.xlsx", u"elementen meer dan 256 diep genest"_s, 128 * MiB);
        refused("huge_start_tag.xlsx", u"een stuk opmaak langer dan 4 MB"_s, 128 * MiB);
        refused("entity_expansion.xlsx", u"xl/worksheets/sheet1.xml"_s, 128 * MiB);

        read("ods_repeated_rows.ods", 1048576, 1, CellValue::textValue(u"laatste"_s), 128 * MiB);
        read("ods_repeated_columns.ods", 1, 16384, CellValue::textValue(u"debiteur"_s), 128 * MiB);
        refused("ods_filled_sheet.ods", tooLarge, 1024 * MiB);
        refused(
            "ods_rows_past_the_last.ods", u"content.xml: rij 1048577 ligt buiten 1..1048576"_s, 128 * MiB);
        refused("ods_text_1gib.ods", u"content.xml: "_s + tooLong, 128 * MiB);
        refused("ods_blanks_over_limit.ods", u"content.xml: "_s + tooLong, 128 * MiB);
        refused("ods_deep_nesting.ods", u"elementen meer dan 256 diep genest"_s, 128 * MiB);

        read("xls_text_at_limit.xls", 1, 1, CellValue::textValue(QString(32767, u'a')), 128 * MiB);
        refused("xls_text_over_limit.xls", u"een tekst van meer dan 32767 tekens"_s, 128 * MiB);
        refused("xls_format_bomb.xls", u"een tekst van meer dan 32767 tekens"_s, 128 * MiB);
        read("xls_styles_at_limit.xls", 1, 1, CellValue::date(45000), 128 * MiB);
        refused("xls_styles_over_limit.xls", u"meer dan 65536 celopmaken"_s, 128 * MiB);
        refused("xls_shared_strings_count.xls", u"een record is korter dan zijn inhoud"_s, 128 * MiB);
        refused(
            "xls_damaged_directory.xls", u"de samengestelde bestandsstructuur is onleesbaar"_s, 128 * MiB);
        refused("xls_sector_count.xls", u"de samengestelde bestandsstructuur is onleesbaar"_s, 128 * MiB);
    }
    void readOrRefused()
    {
        QFETCH(QString, file);
        QFETCH(qint32, row);
        QFETCH(qint32, column);
        QFETCH(CellValue, cell);
        QFETCH(QString, refusal);
        QFETCH(int, ceilingKiB);
        const QString path = hostile(file);
        QTemporaryDir dir;
        const QString errorOutput = dir.filePath(u"stderr"_s);

        const ChildOutcome outcome = runInChild([&] {
            const int fd
                = ::open(QFile::encodeName(errorOutput).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDERR_FILENO);
            try {
                const CellValue found = Workbook::open(path)->sheet(1)->cell(row, column);
                return found == cell ? QByteArray("read")
                                     : QByteArray("read something else: ") + toString(found);
            } catch (const ZelvoraError& error) {
                return error.message().toUtf8();
            }
        });

        QVERIFY(outcome.exitedNormally);
        const QString said = QString::fromUtf8(outcome.report);
        if (refusal.isEmpty())
            QCOMPARE(said, u"read"_s);
        else
            QVERIFY2(said.startsWith(u"De werkmap \""_s + path + u"\" is beschadigd: "_s)
                    && said.contains(refusal),
                qPrintable(said));
        // Whatever the file holds, the message fits an error box.
        QVERIFY2(said.size() < 500, qPrintable(said.left(500)));
        QVERIFY2(
            outcome.peakKiB <= ceilingKiB, qPrintable(u"%1 MiB at its peak"_s.arg(outcome.peakKiB / 1024)));
        QCOMPARE(readFileBytes(errorOutput), QByteArray());
    }
};

// A sheet read as the import reads it, row by row and only the twelve columns of a list: no sheet is kept,
// so one of any size is read within a small ceiling, and its damage is found as when it is read whole.
class TestHostileRows : public QObject
{
    Q_OBJECT
private slots:
    void readRowByRow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("found"); // the last row, a cell of it, or the damage named
        QTest::newRow("filled sheet") << u"filled_sheet.xlsx"_s << u"row 4096: Real(1)"_s;
        QTest::newRow("wide row of long texts")
            << u"wide_row_of_long_texts.xlsx"_s << u"row 2: Text(\"aaaa"_s;
        QTest::newRow("one row written over and over")
            << u"repeated_row.xlsx"_s << u"row 2: Text(\"debiteur\")"_s;
        QTest::newRow("rows past the last") << u"rows_past_the_last.xlsx"_s << u"rij 1048577 ligt buiten"_s;
        QTest::newRow("inline string of 1 GiB")
            << u"inline_string_1gib.xlsx"_s << u"een tekst van meer dan"_s;
        // One row and one cell repeated over the whole sheet: a million rows of the list's twelve columns.
        QTest::newRow(".ods, filled sheet")
            << u"ods_filled_sheet.ods"_s << u"row 1048576: Text(\"debiteur\")"_s;
        QTest::newRow(".ods, repeated empty rows") << u"ods_repeated_rows.ods"_s << u"row 1048576: Empty"_s;
        QTest::newRow(".ods, rows past the last")
            << u"ods_rows_past_the_last.ods"_s << u"rij 1048577 ligt buiten"_s;
    }
    void readRowByRow()
    {
        QFETCH(QString, file);
        QFETCH(QString, found);
        const ChildOutcome outcome = runInChild([&] {
            struct LastRow : RowSink
            {
                QByteArray seen;
                bool row(qint32 number, const SheetRow& cells) override
                {
                    CellValue value;
                    cells.readCell(number, 12, value);
                    char* shown = toString(value);
                    seen = "row " + QByteArray::number(number) + ": " + QByteArray(shown).left(20);
                    delete[] shown;
                    return true;
                }
                void restart() override { seen.clear(); }
                bool takesColumn(qint32 column) const override { return column <= 12; }
                void rowPassedOver(qint32) override { }
            } sink;
            try {
                Workbook::open(hostile(file))->readRows(1, sink);
                return sink.seen;
            } catch (const ZelvoraError& error) {
                return error.message().toUtf8();
            }
        });
        QVERIFY(outcome.exitedNormally);
        QVERIFY2(QString::fromUtf8(outcome.report).contains(found), outcome.report.left(500).constData());
        QVERIFY2(
            outcome.peakKiB <= 128 * MiB, qPrintable(u"%1 MiB at its peak"_s.arg(outcome.peakKiB / 1024)));
    }
};

int main(int argc, char** argv)
{
    TestHostileFiles files;
    TestHostileRows rows;
    return QTest::qExec(&files, argc, argv) | QTest::qExec(&rows, argc, argv);
}
#include "test_hostile_files.moc"
