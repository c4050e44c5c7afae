#include "core/common/DayNumber.h"
#include "core/common/ZelvoraError.h"
#include "core/import/WorkbookImport.h"
#include "core/settings/AppSettings.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "gui/DebtorTableModel.h"
#include "support/DebtorRecords.h"
#include "support/RecordingLog.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QLocale>
#include <QTest>

namespace {

QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/import/") + name; }

const ScriptedClock importDay({ toDayNumber(QDate(2027, 1, 11)) });

// What one import leaves behind, with the workbook's path taken out so that two files compare.
struct Outcome
{
    bool result = false;
    QString error;
    ImportResult counts;
    int gridRows = 0;
    QList<QStringList> records;
    QStringList log;
    QList<RecordingPrompts::Box> boxes;
};

Outcome importWorkbook(const QString& path)
{
    TAppSettings settings = debtorLayout();
    DebtorTableModel debtors;
    RecordingLog log;
    RecordingPrompts prompts;
    Outcome outcome;
    try {
        outcome.result = read_excelfile(path, settings, debtors, outcome.counts, log, prompts, importDay);
    } catch (const ZelvoraError& error) {
        outcome.error = QString(error.message()).replace(path, QStringLiteral("<file>"));
    }
    outcome.gridRows = debtors.rowCount();
    outcome.records = debtorRecords(debtors);
    outcome.log = log.lines.replaceInStrings(path, QStringLiteral("<file>"));
    outcome.boxes = prompts.boxes;
    return outcome;
}

}

class TestWorkbookImportXls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); }

    // Each debtor list of the import tests, saved as .xls and as .ods by LibreOffice and by Gnumeric, gives
    // what the .xlsx gives: result or error, counts, table, log and message box.
    void sameAsXlsx_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("producer");
        QTest::addColumn<QString>("format");
        for (const char* name :
            { "debtors_xlsxwriter", "first_row_empty", "stop_at_gap", "blank_customer", "amounts", "types",
                "signatures", "row_order", "errors_10", "errors_11", "name_error", "customer_error" }) {
            for (const char* producer : { "libreoffice", "gnumeric" }) {
                for (const char* format : { "xls", "ods" })
                    QTest::addRow("%s %s %s", name, producer, format)
                        << QString(name) << QString(producer) << QString(format);
            }
        }
    }
    void sameAsXlsx()
    {
        QFETCH(QString, name);
        QFETCH(QString, producer);
        QFETCH(QString, format);
        const Outcome xlsx = importWorkbook(fixture(name + ".xlsx"));
        const Outcome xls
            = importWorkbook(fixture(QStringLiteral("%3/%1-%2.%3").arg(name, producer, format)));
        QCOMPARE(xls.error, xlsx.error);
        QCOMPARE(xls.result, xlsx.result);
        QCOMPARE(xls.counts.FrstCount, xlsx.counts.FrstCount);
        QCOMPARE(xls.counts.RcurCount, xlsx.counts.RcurCount);
        QCOMPARE(xls.gridRows, xlsx.gridRows);
        QCOMPARE(xls.records, xlsx.records);
        QCOMPARE(xls.log, xlsx.log);
        QCOMPARE(xls.boxes, xlsx.boxes);
    }

    // A sheet that lists the cells of row 3 before those of row 2 reads as the list in order: the rows are
    // then taken from the whole sheet.
    void rowsOutOfOrder_data()
    {
        QTest::addColumn<QString>("producer");
        QTest::newRow("LibreOffice") << "libreoffice";
        QTest::newRow("Gnumeric") << "gnumeric";
    }
    void rowsOutOfOrder()
    {
        QFETCH(QString, producer);
        const Outcome inOrder
            = importWorkbook(fixture(QStringLiteral("xls/debtors_xlsxwriter-%1.xls").arg(producer)));
        const Outcome swapped
            = importWorkbook(QStringLiteral(ZELVORA_FIXTURES "/xls/rows_swapped-%1.xls").arg(producer));
        QVERIFY(inOrder.records.size() > 2);
        QCOMPARE(swapped.error, inOrder.error);
        QCOMPARE(swapped.result, inOrder.result);
        QCOMPARE(swapped.records, inOrder.records);
        QCOMPARE(swapped.log, inOrder.log);
        QCOMPARE(swapped.counts.FrstCount, inOrder.counts.FrstCount);
        QCOMPARE(swapped.counts.RcurCount, inOrder.counts.RcurCount);
    }

    // A workbook that cannot be read leaves the table and the log of the import before it.
    void unreadableChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const auto add = [](const char* name, const QString& file, const ZelvoraError& error) {
            QTest::newRow(name) << file << error.message();
        };
        const QString xls = QStringLiteral(ZELVORA_FIXTURES "/xls/");
        add("encrypted", xls + "encrypted-libreoffice.xls",
            encryptedWorkbook(xls + "encrypted-libreoffice.xls"));
        add("Excel 95", xls + "biff5-gnumeric.xls", workbookFormatTooOld(xls + "biff5-gnumeric.xls"));
        add("truncated", xls + "truncated-libreoffice.xls",
            damagedWorkbook(xls + "truncated-libreoffice.xls", {}));
        // Found while the rows are handed to the import, the damage leaves the import before it all the same.
        add("number that is no number", xls + "nan-libreoffice.xls",
            damagedWorkbook(xls + "nan-libreoffice.xls", "een cel heeft een ongeldig getal"));
        add("boolean that is neither", xls + "boolean-gnumeric.xls",
            damagedWorkbook(xls + "boolean-gnumeric.xls", "een cel heeft een ongeldige logische waarde"));
        add("dialog sheet", xls + "dialog-libreoffice.xls",
            notAWorksheet(xls + "dialog-libreoffice.xls", 1, "Debiteuren", "een dialoogblad"));
        const QString ods = QStringLiteral(ZELVORA_FIXTURES "/ods/");
        add("encrypted .ods", ods + "encrypted-libreoffice.ods",
            encryptedWorkbook(ods + "encrypted-libreoffice.ods"));
        add("damaged content.xml", ods + "malformed_content.ods",
            damagedWorkbook(ods + "malformed_content.ods", "content.xml, regel 1: "));
        add("number that is no number, .ods", ods + "bad_number.ods",
            damagedPart(ods + "bad_number.ods", "content.xml", "cel B1: ongeldig getal"));
        add("zip with a text document's mimetype", ods + "wrong_mimetype.ods",
            notAWorkbook(ods + "wrong_mimetype.ods"));
    }
    void unreadableChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TAppSettings settings = debtorLayout();
        DebtorTableModel debtors;
        ImportResult counts;
        RecordingLog log;
        RecordingPrompts prompts;
        QVERIFY(read_excelfile(
            fixture("xls/stop_at_gap-libreoffice.xls"), settings, debtors, counts, log, prompts, importDay));
        const QList<QStringList> tableBefore = debtorRecords(debtors);
        const QStringList logBefore = log.lines;
        QVERIFY(!tableBefore.isEmpty());

        try {
            read_excelfile(file, settings, debtors, counts, log, prompts, importDay);
            QFAIL("the workbook was read");
        } catch (const ZelvoraError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
        QCOMPARE(debtorRecords(debtors), tableBefore);
        QCOMPARE(log.lines, logBefore);
        QVERIFY(prompts.boxes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWorkbookImportXls)
#include "test_workbookimport_xls.moc"
