/*
 * Checks how a workbook file is opened and refused: each test passes a fixture, or a file it
 * builds in a temporary folder, to Workbook::open, then takes a sheet by position and a cell by
 * row and column. Refusals are judged by the text of the thrown error, caught through
 * thrownMessage, and nearly all checks also want the path that was passed in. The tests share no
 * state, so they can run in any order. Those that write files do so in a QTemporaryDir of their
 * own, which is removed when the test function returns.
 */
#include "core/spreadsheet/Workbook.h"
#include "support/CellValueTest.h"
#include "support/SpecialFiles.h"
#include "support/ThrownMessage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Plain joining, with no clean-up of the path: "damaged/" plus "../ods/bad_number.ods" keeps its
// dots, and the error messages are searched for exactly that spelling.
QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/") + name; }

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name plus _data adds. The names
// and types in QFETCH must match those in addColumn, or the test aborts.
class TestWorkbookOpen : public QObject
{
    Q_OBJECT
private slots:
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        // A missing file and a folder share one reason, that the path can't be opened, while the
        // rows below can be opened and are refused for their content.
        QTest::newRow("missing") << fixture("kinds/missing.xlsx") << "niet openen";
        QTest::newRow("a folder") << fixture("kinds") << "niet openen";
        QTest::newRow("text file") << fixture("kinds/make_kinds.sh") << "geen werkmap";
        QTest::newRow("zip without workbook")
            << fixture("damaged/zip_without_workbook.xlsx") << "geen werkmap";
        QTest::newRow("binary workbook under an .xlsx name")
            << fixture("damaged/binary_workbook.xlsx")
            << "is een binaire Excel-werkmap (.xlsb); bewaar ze als .xls, .xlsx of .ods en probeer opnieuw";
        QTest::newRow("zip with a text document's mimetype")
            << fixture("ods/wrong_mimetype.ods") << "is geen werkmap in .xls-, .xlsx- of .ods-formaat";
    }
    void refusedFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // No exception gives an empty message, so a file that opens after all fails on the first
        // check below.
        const QString message = thrownMessage([&] { Workbook::open(path); });
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(path), qPrintable(message));
    }

    // An Excel 2.x to 4.0 workbook is a BIFF stream of its own, without the compound file of later versions.
    void workbooksFromBeforeExcel97_data()
    {
        // The lengths are passed along because the bytes contain zeros: without them QByteArray
        // would stop at the first zero and keep one byte of the Excel 2.x row.
        QTest::addColumn<QByteArray>("bytes");
        // A BOF record (its number, its length, version and type), then an EOF record.
        QTest::newRow("Excel 2.x") << QByteArray("\x09\x00\x04\x00\x02\x00\x10\x00\x0a\x00\x00\x00", 12);
        // Four bytes of record header, the six bytes it announces and four for the EOF record make
        // 14; the Excel 2.x record above announces four, hence 12.
        QTest::newRow("Excel 3.0") << QByteArray(
            "\x09\x02\x06\x00\x00\x00\x10\x00\x00\x00\x0a\x00\x00\x00", 14);
        QTest::newRow("Excel 4.0") << QByteArray(
            "\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00\x0a\x00\x00\x00", 14);
    }
    void workbooksFromBeforeExcel97()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("oud.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out what QFile still buffers; before that, opening the path could find an
        // empty file.
        file.close();
        // Compared as a whole, unlike the other refusals, so any change of wording in this message
        // must be made here too.
        QCOMPARE(thrownMessage([&] { Workbook::open(path); }),
            QStringLiteral(
                "De werkmap \"%1\" heeft een formaat van voor Excel 97; bewaar ze als .xls, .xlsx of "
                ".ods en probeer opnieuw")
                .arg(path));
    }

    // The file that was checked is the one read: what is put in its place between the check and the read (a
    // pipe, a link to a device that never ends) is never read nor waited on.
    void fileSwappedAfterTheCheckIsNotRead_data()
    {
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QString>("swappedFor");
        for (const char* workbook : { "kinds/xlsxwriter_kinds.xlsx", "kinds/libreoffice_kinds.xls" }) {
            QTest::addRow("%s, a pipe", workbook) << fixture(workbook) << "pipe";
            QTest::addRow("%s, /dev/zero", workbook) << fixture(workbook) << "/dev/zero";
        }
    }
    void fileSwappedAfterTheCheckIsNotRead()
    {
        QFETCH(QString, workbook);
        QFETCH(QString, swappedFor);
        QTemporaryDir dir;
        // Keeps the suffix of the fixture, dot included: "kinds/libreoffice_kinds.xls" becomes
        // "lijst.xls".
        const QString path = dir.filePath(QStringLiteral("lijst") + workbook.mid(workbook.lastIndexOf(u'.')));
        QVERIFY(QFile::copy(workbook, path));
        // Read while the path still leads to the real workbook, to have a value to compare with
        // after the swap.
        const CellValue expected = Workbook::open(path)->sheet(1)->cell(1, 1);

        // Must come before the rename: from here on the workbook has to be reached through this
        // object and no longer through its path.
        WorkbookFile file = WorkbookFile::open(path);
        // Moves the workbook aside without deleting it and frees the name, since neither a pipe
        // nor a link can be made under a name that is taken.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".old")));
        if (swappedFor == u"pipe") {
            if (!makePipe(path))
                QSKIP("this system has no pipe that stands in a folder");
        } else {
            QVERIFY(QFile::link(swappedFor, path));
        }

        // Takes over the WorkbookFile, so it must not be used afterwards. Were the path opened
        // again here, the test could hang: a pipe without a writer blocks its reader.
        const std::unique_ptr<Workbook> opened = Workbook::open(std::move(file));
        QCOMPARE(opened->sheet(1)->cell(1, 1), expected);
    }

    void emptyAndTruncatedFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile source(fixture("kinds/xlsxwriter_kinds.xlsx"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        // Nothing at all, two bytes, and the first half of the archive, which loses the directory
        // that a zip keeps at its end. Only the path is checked in the message, so the reason may
        // differ for each cut.
        for (const QByteArray& bytes : { QByteArray(), whole.left(2), whole.left(whole.size() / 2) }) {
            const QString path = dir.filePath(QStringLiteral("cut.xlsx"));
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(bytes);
            cut.close();
            const QString message = thrownMessage([&] { Workbook::open(path); });
            QVERIFY2(message.contains(path), qPrintable(message));
        }
    }

    // The format is told by the content: a workbook under another format's name still opens.
    void nameDoesNotDecide_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow(".xlsx named .xls") << "kinds/xlsxwriter_kinds.xlsx"
                                          << "debiteuren.xls";
        QTest::newRow(".ods named .xlsx") << "kinds/libreoffice_kinds.ods"
                                          << "debiteuren.xlsx";
        QTest::newRow(".xls named .ods") << "kinds/libreoffice_kinds.xls"
                                         << "debiteuren.ods";
    }
    void nameDoesNotDecide()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        QVERIFY(QFile::copy(fixture(file), path));
        // B1 of the first sheet holds the same text in all three fixtures, so one expected value
        // serves every row.
        QCOMPARE(Workbook::open(path)->sheet(1)->cell(1, 2), CellValue::textValue("Jansen"));
    }

    void damagedParts_data()
    {
        // The names are relative to the damaged folder, which is why the .ods rows climb out of it
        // with "../ods/".
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("detail");
        QTest::newRow("malformed XML") << "malformed_sheet.xlsx"
                                       << "xl/worksheets/sheet1.xml, regel 1";
        QTest::newRow("number with a comma") << "bad_number.xlsx"
                                             << "cel A1: ongeldig getal";
        // One more than 1048576, the last row that cellPositions accepts.
        QTest::newRow("row beyond the sheet") << "row_beyond_sheet.xlsx"
                                              << "rij 1048577";
        QTest::newRow("no shared strings") << "unknown_shared_string.xlsx"
                                           << "cel A1: geen gedeelde tekst";
        QTest::newRow("two values in a cell") << "two_values.xlsx"
                                              << "cel A1: meer dan één waarde";
        QTest::newRow("cell format that is no number") << "bad_style.xlsx"
                                                       << "cel A1: ongeldige celopmaak \"1x\"";
        QTest::newRow("format id that is no number") << "bad_format_id.xlsx"
                                                     << "xl/styles.xml: ongeldig opmaaknummer \"1 4\"";
        QTest::newRow("cell in a cell") << "cell_in_cell.xlsx"
                                        << "cel A1: een cel in een cel";
        QTest::newRow("shared string in a shared string")
            << "nested_shared_string.xlsx"
            << "xl/sharedStrings.xml: gedeelde tekst 0 bevat een andere";
        QTest::newRow("shared strings damaged far down")
            << "strings_damaged_late.xlsx"
            << "xl/sharedStrings.xml: gedeelde tekst 200000 bevat een andere";
        // Same detail as the row above: the damage in the sheet must not be reported in place of
        // that in the shared strings.
        QTest::newRow("shared strings and sheet damaged")
            << "strings_and_sheet_damaged.xlsx"
            << "xl/sharedStrings.xml: gedeelde tekst 200000 bevat een andere";
        QTest::newRow(".ods, malformed XML") << "../ods/malformed_content.ods"
                                             << "content.xml, regel 1";
        QTest::newRow(".ods, number with a comma") << "../ods/bad_number.ods"
                                                   << "content.xml: cel B1: ongeldig getal";
        QTest::newRow(".ods, prefixes of other namespaces")
            << "../ods/foreign_prefixes.ods"
            << "content.xml: het voorvoegsel table staat niet voor de naamruimte van OpenDocument";
    }
    void damagedParts()
    {
        QFETCH(QString, file);
        QFETCH(QString, detail);
        // The error may come from opening or from taking the sheet; both calls are in the lambda,
        // so either moment will do.
        const QString path = fixture("damaged/" + file);
        // The shared strings' damage comes first, however far down the table it is.
        const QString message = thrownMessage([&] { Workbook::open(path)->sheet(1); });
        QVERIFY2(message.contains("beschadigd") && message.contains(detail) && message.contains(path),
            qPrintable(message));
    }

    void sheetPositions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint32>("position");
        QTest::addColumn<QString>("reason");
        // Positions count from 1, and chart and dialog sheets take up a position too: the chart
        // sheet at 2 is refused as such, not skipped in favour of the next worksheet.
        QTest::newRow("zero") << "kinds/xlsxwriter_kinds.xlsx" << 0 << "geen blad 0";
        QTest::newRow("negative") << "kinds/xlsxwriter_kinds.xlsx" << -1 << "geen blad -1";
        QTest::newRow("after the last") << "kinds/xlsxwriter_kinds.xlsx" << 4 << "geen blad 4";
        QTest::newRow("dialog sheet") << "kinds/handmade_norefs.xlsx" << 3 << "dialoogblad";
        QTest::newRow("chart sheet") << "kinds/openpyxl_kinds.xlsx" << 2 << "grafiekblad";
        // The table of a DDE link after the third sheet is no sheet.
        QTest::newRow(".ods, after the last")
            << "ods/handmade_cells.ods" << 4 << "geen blad 4: ze telt 3 bladen";
        QTest::newRow(".ods, zero") << "ods/handmade_cells.ods" << 0 << "geen blad 0: ze telt 3 bladen";
    }
    void sheetPositions()
    {
        QFETCH(QString, file);
        QFETCH(qint32, position);
        QFETCH(QString, reason);
        // Opened outside the lambda, so that a failure to open is not mistaken for a refused
        // position.
        const auto workbook = Workbook::open(fixture(file));
        const QString message = thrownMessage([&] { workbook->sheet(position); });
        QVERIFY2(message.contains(reason) && message.contains(fixture(file)), qPrintable(message));
    }

    void cellPositions_data()
    {
        QTest::addColumn<qint32>("row");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<bool>("allowed");
        // The corner of the largest sheet, 1048576 rows by 16384 columns. It lies far outside the
        // filled cells, yet must read as empty and not throw.
        QTest::newRow("last cell") << 1048576 << 16384 << true;
        QTest::newRow("row 0") << 0 << 1 << false;
        QTest::newRow("row after the last") << 1048577 << 1 << false;
        QTest::newRow("column 0") << 1 << 0 << false;
        QTest::newRow("column after the last") << 1 << 16385 << false;
        QTest::newRow("negative") << -5 << -5 << false;
    }
    void cellPositions()
    {
        QFETCH(qint32, row);
        QFETCH(qint32, column);
        QFETCH(bool, allowed);
        const QString path = fixture("kinds/xlsxwriter_kinds.xlsx");
        const auto sheet = Workbook::open(path)->sheet(1);
        // For a refused position cell() throws before anything is compared. For an allowed one the
        // comparison runs, and a mismatch is recorded as a failure although it only leaves the
        // lambda.
        const QString message
            = thrownMessage([&] { QCOMPARE(sheet->cell(row, column), CellValue::empty()); });
        QCOMPARE(message.isEmpty(), allowed);
        if (!allowed)
            QVERIFY2(message.contains("buiten") && message.contains(path), qPrintable(message));
    }

    // A taken sheet keeps its cells after the workbook is closed.
    void sheetOutlivesWorkbook()
    {
        // The workbook is a temporary that is destroyed at the end of this statement, so the read
        // below happens without it.
        std::unique_ptr<Worksheet> sheet = Workbook::open(fixture("kinds/libreoffice_kinds.xlsx"))->sheet(1);
        QCOMPARE(sheet->cell(2, 2), CellValue::textValue("Van Dam"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWorkbookOpen)
#include "test_workbook_open.moc"
