#include "core/common/DayNumber.h"
#include "core/common/Progress.h"
#include "core/common/ZelvoraError.h"
#include "core/import/WorkbookImport.h"
#include "core/settings/AppSettings.h"
#include "gui/DebtorTableModel.h"
#include "support/DebtorRecords.h"
#include "support/RecordingLog.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

namespace {

const QString errorsInWorkbook
    = "Er zijn fouten in het Excel bestand. Gelieve deze eerst te corrigeren en opnieuw te proberen.";
const QString amountLine = ": Bedrag moet > 0 zijn.";
const QString badAmountLine = ": Foutief bedrag.";
const QString typeLine = ": Type lijn moet 'FRST' or 'RCUR' bevatten en niets anders.";
const QString signatureLine = ": Corrigeer de datum van de handtekening.";
const QString failureLine = ": De lijn kan niet verwerkt worden! Verifieer de gegevens.";
const QString noSignatureLine = ": Datum handtekening ontbreekt.";
const QString null = "<null>";

QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/import/") + name; }

QStringList startLines(const QString& path)
{
    return { "Analyse van Excel bestand:", path, QString(20, u'*') };
}

QStringList limitLines()
{
    return { QString(52, u'*'), "Meer dan 10 fouten gedetecteerd. Process afgebroken.", QString(52, u'*') };
}

QString line(int row, const QString& text) { return "Lijn " + QString::number(row) + text; }

QString number(double value) { return QString::number(value, 'g', 17); }

QStringList column(const DebtorTableModel& debtors, Debtor::Field field)
{
    QStringList result;
    for (int row = 0; row < debtors.rowCount(); ++row)
        result << debtorFieldText(debtors.list().record(row), field);
    return result;
}

struct Import
{
    TAppSettings settings = debtorLayout();
    DebtorTableModel debtors;
    QAbstractItemModelTester tester { &debtors, QAbstractItemModelTester::FailureReportingMode::QtTest };
    ImportResult counts;
    RecordingLog log;
    RecordingPrompts prompts;
    ScriptedClock clock { { toDayNumber(QDateTime(QDate(2027, 1, 11), QTime(9, 0))) } };
    QDate collectionDate; // none: a list only checked

    bool run(const QString& name)
    {
        return read_excelfile(
            fixture(name), settings, debtors, counts, log, prompts, clock, nullptr, collectionDate);
    }
};

// Each stage reported, in the order reached, with the counts it was given.
struct RecordingProgress : Progress
{
    QList<QPair<Stage, QList<qint64>>> stages;
    void report(Stage stage, qint64 done) override
    {
        if (stages.isEmpty() || stages.last().first != stage)
            stages.append({ stage, {} });
        stages.last().second.append(done);
    }
};

QList<qint64> oneTo(qint64 last)
{
    QList<qint64> counts;
    for (qint64 count = 1; count <= last; ++count)
        counts.append(count);
    return counts;
}

const QList<RecordingPrompts::Box> oneErrorBox = { { RecordingPrompts::Kind::Error, errorsInWorkbook } };

}

class TestWorkbookImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); }

    // An amount typed as text is read by the regional format; where that format decides what its separators
    // mean, the row says how it was read. Rows: "1.250", "1,250", "1.250,50", "1,250.50", "12,50", "12.50",
    // "1250", the number 1250 shown as "€ 1.250,00", "1.2345", " 2.500 ", ".250".
    void amountTypedAsText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("rowLines");
        const auto readAs = [](int row, const char* typed, const char* amount) {
            return line(
                row, QStringLiteral(": Opgelet: bedrag '%1' (tekst) gelezen als %2.").arg(typed, amount));
        };
        QTest::newRow("nl_BE") << QLocale(QLocale::Dutch, QLocale::Belgium)
                               << QStringList { readAs(2, "1.250", "1250.00"), readAs(3, "1,250", "1.25"),
                                      readAs(4, "1.250,50", "1250.50"), line(5, badAmountLine),
                                      line(7, badAmountLine), line(10, badAmountLine),
                                      readAs(11, " 2.500 ", "2500.00"), line(12, badAmountLine) };
        QTest::newRow("C") << QLocale::c()
                           << QStringList { readAs(2, "1.250", "1.25"), readAs(3, "1,250", "1250.00"),
                                  line(4, badAmountLine), readAs(5, "1,250.50", "1250.50"),
                                  line(6, badAmountLine), readAs(11, " 2.500 ", "2.50") };
    }
    void amountTypedAsText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, rowLines);
        QLocale::setDefault(locale);
        const auto restore
            = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); });
        Import import;
        QVERIFY(!import.run(QStringLiteral("text_amounts.xlsx")));
        QCOMPARE(import.log.lines, startLines(fixture(QStringLiteral("text_amounts.xlsx"))) + rowLines);
        // Kept for the summary of a run that writes its file.
        QCOMPARE(import.counts.warnings, rowLines.filter(QStringLiteral("Opgelet")));
    }

    void sameListFromEveryProducer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsxwriter") << "debtors_xlsxwriter.xlsx";
        QTest::newRow("openpyxl") << "debtors_openpyxl.xlsx";
        QTest::newRow("LibreOffice") << "debtors_libreoffice.xlsx";
    }
    void sameListFromEveryProducer()
    {
        QFETCH(QString, file);
        Import import;
        QVERIFY(!import.run(file));
        // A BIC with blanks, a customer number seen before and no signature: the bank would refuse them.
        QCOMPARE(import.log.lines,
            startLines(fixture(file))
                << line(3, ": Foutieve BIC-code.") << line(5, ": Klantnummer komt al voor op lijn 2.")
                << line(5, noSignatureLine));
        QCOMPARE(import.prompts.boxes, oneErrorBox);
        QCOMPARE(import.counts.FrstCount, 2);
        QCOMPARE(import.counts.RcurCount, 2);
        QCOMPARE(import.debtors.list().recordCount(), 4);
        QCOMPARE(import.debtors.rowCount(), 4);

        const QList<QStringList> expected = {
            { "1001", "Jansens Émile", "Straat 1", "9000 Gent", "BE", "012345678901", "BE68539007547034",
                "GKCCBEBB", "12.5", "FRST", "Lidgeld 2014", number(toDayNumber(QDate(2013, 12, 1))) },
            { "ABCDEFGHIJKLMNOPQRSTUVWXY", ("Müller & Zoon " + QString(50, u'x')).left(70), "Hauptstraße 5",
                "52062 Aachen", "DE", "", "DE89370400440532013000", " COBA DE FF ", "100", "RCUR", "Ref € 2",
                number(toDayNumber(QDateTime(QDate(2014, 1, 15), QTime(10, 30)))) },
            { "2002,5", "Dupont", "Straat 1", "9000 Gent", "FR", "", "FR7630006000011234567890189",
                "AGRIFRPP", "0.01", "FRST", "", number(toDayNumber(QDate(2012, 2, 29))) },
            { "1001", "Jansens Émile", "Straat 1", "9000 Gent", "BE", "", "BE68539007547034", "GKCCBEBB",
                "7.25", "RCUR", "Ref", "0" },
        };
        QCOMPARE(debtorRecords(import.debtors), expected);
    }

    // The import counts the rows it reads as the sheet is read: an .xlsx's shared texts are read beside it,
    // counted only when the rows have to wait for them; the .xls sheet is read whole first, too fast to need
    // a count of its own.
    void progressCountsEachStageOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<Progress::Stage>>("stages");
        QTest::addColumn<qint64>("sheetRows");
        using Stage = Progress::Stage;
        QTest::newRow(".xlsx") << "debtors_xlsxwriter.xlsx" << QList { Stage::RowsRead } << qint64(0);
        QTest::newRow(".xls") << "xls/debtors_xlsxwriter-libreoffice.xls" << QList { Stage::RowsRead }
                              << qint64(0);
        // Rows out of order are taken from the whole sheet, read first.
        QTest::newRow("rows out of order")
            << "rows_out_of_order.xlsx" << QList { Stage::SheetRowsOpened, Stage::RowsRead } << qint64(4);
    }
    void progressCountsEachStageOnce()
    {
        QFETCH(QString, file);
        QFETCH(QList<Progress::Stage>, stages);
        QFETCH(qint64, sheetRows);
        Import import;
        RecordingProgress progress;
        read_excelfile(fixture(file), import.settings, import.debtors, import.counts, import.log,
            import.prompts, import.clock, &progress);
        QList<Progress::Stage> reached;
        for (const auto& [stage, counts] : progress.stages) {
            // Counted only while the rows wait for the shared texts, which the machine's load decides.
            if (stage == Progress::Stage::TextsOpened)
                continue;
            reached.append(stage);
            QCOMPARE(counts, oneTo(counts.size()));
            if (stage == Progress::Stage::SheetRowsOpened)
                QCOMPARE(counts.size(), sheetRows);
            if (stage == Progress::Stage::RowsRead)
                QCOMPARE(counts.size(), import.debtors.list().recordCount());
        }
        QCOMPARE(reached, stages);
    }

    // The sheet is read to its end, below the list too: the count goes on with its rows, so that a large
    // sheet with a short list does not look stuck.
    void progressGoesOnBelowTheList()
    {
        Import import;
        RecordingProgress progress;
        QVERIFY(read_excelfile(fixture("long_list.xlsx"), import.settings, import.debtors, import.counts,
            import.log, import.prompts, import.clock, &progress));
        QCOMPARE(import.debtors.list().recordCount(), 598);
        const QList<qint64> counts = progress.stages.last().second;
        QCOMPARE(progress.stages.last().first, Progress::Stage::RowsRead);
        QCOMPARE(counts.mid(0, 598), oneTo(598));
        // Row 600 ends the list; rows 601 to 603 follow.
        QCOMPARE(counts.mid(598), QList<qint64>({ 600, 601, 602 }));
    }

    void startAndStop_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("rowLines");
        QTest::addColumn<QString>("below"); // the warning of debtors below the list
        const auto below = [](int empty, int filled) {
            return QStringLiteral(
                "Opgelet: lijn %1 is leeg; de lijnen eronder werden niet gelezen (de eerste "
                "gevulde is lijn %2).")
                .arg(empty)
                .arg(filled);
        };
        QTest::newRow("first customer number empty")
            << "first_row_empty.xlsx" << QStringList() << QStringList() << below(2, 3);
        // Row 6 holds an error value as its customer number: reading it would end the import.
        QTest::newRow("stops at first empty customer number")
            << "stop_at_gap.xlsx" << QStringList({ "2", "3", "4" }) << QStringList() << below(5, 6);
        // Longer than the rows a reader hands on at once.
        QStringList longList;
        for (int n = 2; n < 600; ++n)
            longList << QString::number(n);
        QTest::newRow("long list stops at first empty customer number")
            << "long_list.xlsx" << longList << QStringList() << below(600, 601);
        QTest::newRow("single blank is a customer number")
            << "blank_customer.xlsx" << QStringList({ " " })
            << QStringList({ line(2, amountLine), line(2, ": Klantnummer ontbreekt.") }) << QString();
    }
    void startAndStop()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, customers);
        QFETCH(QStringList, rowLines);
        QFETCH(QString, below);
        Import import;
        QCOMPARE(import.run(file), rowLines.isEmpty());
        QCOMPARE(import.log.lines,
            startLines(fixture(file)) + rowLines + (below.isEmpty() ? QStringList() : QStringList { below }));
        QCOMPARE(import.counts.warnings, below.isEmpty() ? QStringList() : QStringList { below });
        QCOMPARE(column(import.debtors, Debtor::KlantID), customers);
        QCOMPARE(import.prompts.boxes, rowLines.isEmpty() ? QList<RecordingPrompts::Box>() : oneErrorBox);
    }

    // A list that fills the sheet to its last row ends there: no row below it is read.
    void listEndsAtTheLastRowOfTheSheet()
    {
        Import import;
        import.settings.ExcelFirstRow = 1048575;
        QVERIFY(import.run("last_rows.xlsx"));
        QCOMPARE(column(import.debtors, Debtor::KlantID), QStringList({ "K1", "K2" }));
        QCOMPARE(import.log.lines, startLines(fixture("last_rows.xlsx")));
    }

    // A file may list its rows in any order, and a cell again further down: what a spreadsheet program
    // shows of it is what is read.
    void rowsInAnyOrder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("customers");
        QTest::newRow("rows 3, 2, 4") << "rows_out_of_order.xlsx" << QStringList({ "K2", "K3", "K4" });
        QTest::newRow("row 3 again below row 4") << "late_cell.xlsx" << QStringList({ "K2", "K3b", "K4" });
    }
    void rowsInAnyOrder()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, customers);
        Import import;
        QVERIFY(import.run(file));
        QCOMPARE(import.log.lines, startLines(fixture(file)));
        QCOMPARE(column(import.debtors, Debtor::KlantID), customers);
        QCOMPARE(import.counts.FrstCount, 3);
    }

    void rowChecks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rowLines");
        QTest::addColumn<int>("frst");
        QTest::addColumn<int>("rcur");
        QTest::addColumn<Debtor::Field>("field");
        QTest::addColumn<QStringList>("stored");
        // Rows: empty, 0, -5, "abc", #VALUE!, text "12,50", 0.004, 0.005.
        QTest::newRow("amounts") << "amounts.xlsx"
                                 << QStringList({ line(2, amountLine), line(3, amountLine),
                                        line(4, amountLine), line(5, badAmountLine), line(6, badAmountLine),
                                        line(8, amountLine) })
                                 << 8 << 0 << Debtor::Bedrag
                                 << QStringList({ "0", "0", "-5", null, null, "12.5", "0.0040000000000000001",
                                        "0.0050000000000000001" });
        // Rows: " rcur ", "Frst", "FIRST", empty.
        QTest::newRow("types") << "types.xlsx" << QStringList({ line(4, typeLine), line(5, typeLine) }) << 1
                               << 1 << Debtor::Type << QStringList({ "RCUR", "FRST", "FIRST", "" });
        // Rows: " frsté ", the number 7: texts of their own, not ASCII bytes.
        QTest::newRow("types not in ASCII")
            << "types_wide.xlsx" << QStringList({ line(2, typeLine), line(3, typeLine) }) << 0 << 0
            << Debtor::Type << QStringList({ QStringLiteral(u"FRST\u00e9"), "7" });
        // Rows: a date, empty (stored as day 0), "gisteren", #N/A, the text "-700000" (a day before year 1).
        QTest::newRow("signatures") << "signatures.xlsx"
                                    << QStringList({ line(3, noSignatureLine), line(4, signatureLine),
                                           line(5, signatureLine), line(6, signatureLine) })
                                    << 5 << 0 << Debtor::Handtekening
                                    << QStringList(
                                           { number(toDayNumber(QDate(2014, 3, 5))), "0", null, null, null });
        // Row 2: bad amount, type and signature; row 3: zero amount, bad type, an error value as reference.
        QTest::newRow("order within a row")
            << "row_order.xlsx"
            << QStringList({ line(2, badAmountLine), line(2, typeLine), line(2, signatureLine),
                   line(3, amountLine), line(3, typeLine), line(3, failureLine) })
            << 0 << 0 << Debtor::BetaalRef << QStringList({ "Ref", null });
    }
    void rowChecks()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rowLines);
        QFETCH(int, frst);
        QFETCH(int, rcur);
        QFETCH(Debtor::Field, field);
        QFETCH(QStringList, stored);
        Import import;
        QVERIFY(!import.run(file));
        QCOMPARE(import.log.lines, startLines(fixture(file)) + rowLines);
        QCOMPARE(import.prompts.boxes, oneErrorBox);
        QCOMPARE(import.counts.FrstCount, frst);
        QCOMPARE(import.counts.RcurCount, rcur);
        QCOMPARE(column(import.debtors, field), stored);
    }

    void errorLimit_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rowLines");
        QTest::addColumn<int>("records");
        QStringList ten;
        for (int row = 2; row <= 11; ++row)
            ten << line(row, amountLine);
        QTest::newRow("ten errors read the whole list") << "errors_10.xlsx" << ten << 11;
        // Rows 2 to 6 hold two errors each, row 7 the eleventh. Row 8 has an error value as its name and
        // row 9 as its customer number: neither may be read.
        QStringList eleven;
        for (int row = 2; row <= 6; ++row)
            eleven << line(row, amountLine) << line(row, typeLine);
        eleven << line(7, amountLine) << limitLines();
        QTest::newRow("the eleventh error stops after its row") << "errors_11.xlsx" << eleven << 6;
    }
    void errorLimit()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rowLines);
        QFETCH(int, records);
        Import import;
        QVERIFY(!import.run(file));
        QCOMPARE(import.log.lines, startLines(fixture(file)) + rowLines);
        QCOMPARE(import.prompts.boxes, oneErrorBox);
        QCOMPARE(import.debtors.list().recordCount(), records);
        QCOMPARE(import.debtors.rowCount(), records);
    }

    void bankChecks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rowLines");
        QTest::addColumn<int>("frst");
        QTest::addColumn<int>("rcur");
        QTest::addColumn<int>("records");
        // One row per check, between rows at the limits that pass; ten errors read the whole list.
        QTest::newRow("one row per check")
            << "bank_rows.xlsx"
            << QStringList({ line(2, ": Klantnummer ontbreekt."),
                   line(5, ": Klantnummer mag hoogstens 30 tekens hebben."),
                   line(7, ": Klantnummer komt al voor op lijn 3."), line(8, ": Naam ontbreekt."),
                   line(9, ": Foutieve landcode."), line(10, ": Foutief IBAN-nummer."),
                   line(11, ": Foutieve BIC-code."), line(14, ": Bedrag mag hoogstens 999999999.99 zijn."),
                   line(15, noSignatureLine), line(17, ": Datum handtekening ligt in de toekomst.") })
            << 14 << 2 << 16;
        // The row's own lines come first, then the bank's; the eleventh error stops the list after its row.
        QTest::newRow("towards the error limit")
            << "bank_limit.xlsx"
            << QStringList({ line(2, amountLine), line(2, typeLine), line(2, ": Naam ontbreekt."),
                   line(2, ": Foutieve landcode."), line(2, ": Foutief IBAN-nummer."),
                   line(2, ": Foutieve BIC-code."), line(2, noSignatureLine),
                   line(3, ": Klantnummer komt al voor op lijn 2."),
                   line(3, ": Bedrag mag hoogstens 999999999.99 zijn."),
                   line(3, ": Datum handtekening ligt in de toekomst."), line(4, ": Foutief IBAN-nummer.") })
                + limitLines()
            << 2 << 0 << 3;
    }
    void bankChecks()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rowLines);
        QFETCH(int, frst);
        QFETCH(int, rcur);
        QFETCH(int, records);
        Import import;
        QVERIFY(!import.run(file));
        QCOMPARE(import.log.lines, startLines(fixture(file)) + rowLines);
        QCOMPARE(import.prompts.boxes, oneErrorBox);
        QCOMPARE(import.counts.FrstCount, frst);
        QCOMPARE(import.counts.RcurCount, rcur);
        QCOMPARE(import.debtors.list().recordCount(), records);
        QCOMPARE(import.debtors.rowCount(), records);
    }

    // The identifiers by the EPC's rules, and the free texts cut to what the message allows with a warning:
    // warnings stand among the row's lines, count as no error and are kept for the run's summary.
    void identifiersAndCutTexts()
    {
        Import import;
        QVERIFY(!import.run("identifiers.xlsx"));
        const QString slashes = ": Klantnummer mag niet met '/' beginnen of eindigen en geen '//' bevatten.";
        const QString dom80 = ": Foutief DOM80-nummer.";
        const QStringList warnings { line(6, ": Opgelet: klantnummer 'K_1' wordt geschreven als 'K1'."),
            line(8, QStringLiteral(u": Opgelet: klantnummer 'Zoë-3' wordt geschreven als 'Zoe-3'.")),
            line(15, ": Opgelet: Naam werd ingekort tot 70 tekens."),
            line(16, ": Opgelet: Straat + huisnummer werd ingekort tot 70 tekens."),
            line(16, ": Opgelet: Postcode + Gemeente werd ingekort tot 70 tekens."),
            line(16, ": Opgelet: Betaalreferentie werd ingekort tot 140 tekens."),
            line(17, ": Opgelet: Naam werd ingekort tot 70 tekens.") };
        QCOMPARE(import.log.lines,
            startLines(fixture("identifiers.xlsx"))
                << line(2, slashes) << line(3, slashes) << line(4, slashes) << warnings[0] << warnings[1]
                << line(10, dom80) << line(11, dom80) << line(12, dom80) << warnings.mid(2)
                << line(18, ": Naam ontbreekt."));
        QCOMPARE(import.counts.warnings, warnings);
        QCOMPARE(import.prompts.boxes, oneErrorBox);
        // The list knows which of its rows each line is about, and whether it is a fault.
        QCOMPARE(import.debtors.firstRow(), 2);
        QList<RowFinding> findings;
        for (const QString& rowLine : import.log.lines.mid(3))
            findings.append({ rowLine.section(u' ', 1, 1).section(u':', 0, 0).toInt(), rowLine,
                !warnings.contains(rowLine) });
        QCOMPARE(import.debtors.findings(), findings);
        QCOMPARE(import.debtors.rowOfLine(warnings[2]), 15);
        QCOMPARE(import.debtors.rowOfLine(import.log.lines[0]), 0);
        // The list keeps what its fields hold; the document cuts what spells out longer.
        const QStringList names = column(import.debtors, Debtor::Naam);
        QCOMPARE(names[13], QString(70, u'N'));
        QCOMPARE(names[15], QString(36, QChar(0xDF)));
        QCOMPARE(column(import.debtors, Debtor::DOM80)[12], "123456/a");
    }

    // Accounts and countries as the banks check them, in both versions (which ask the address of an account
    // outside the EEA each in its own form), and mandates against the collection date.
    void accountsAndCountries_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("streetOnlyLines");
        QTest::newRow("2009 version") << "pain.008.001.02" << QStringList();
        QTest::newRow("2019 version")
            << "pain.008.001.08" << QStringList { line(4, ": Gemeente ontbreekt.") };
    }
    void accountsAndCountries()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, streetOnlyLines);
        Import import;
        import.settings.XMLVersie = version;
        import.collectionDate = QDate(2027, 1, 15);
        QVERIFY(!import.run("accounts.xlsx"));
        const QStringList warnings {
            line(14, ": Opgelet: BIC-code GEBABE20 is een testcode."),
            line(15, ": Opgelet: BIC-code INGBNL2A hoort bij een ander land dan het IBAN-nummer."),
            line(18,
                ": Opgelet: mandaat ondertekend op 14/01/2024, meer dan 36 maanden voor de debiteerdatum; "
                "een "
                "mandaat dat 36 maanden niet gebruikt werd, vervalt."),
        };
        QCOMPARE(import.log.lines,
            startLines(fixture("accounts.xlsx"))
                << line(2, ": BIC-code ontbreekt; die is verplicht voor een rekening buiten de EER.")
                << line(3, ": Adres ontbreekt; dat is verplicht voor een rekening buiten de EER.")
                << streetOnlyLines << line(6, ": IBAN-nummer van een land buiten SEPA.")
                << line(7, ": Foutief IBAN-nummer.") << line(10, ": Foutieve landcode.")
                << line(11, ": Foutieve landcode.") << line(13, ": Foutieve BIC-code.") << warnings);
        QCOMPARE(import.counts.warnings, warnings);
        // IBANs and BICs as the bank takes them, in capitals and without separators.
        const QStringList ibans = column(import.debtors, Debtor::IBAN);
        QCOMPARE(ibans[0], "CH9300762011623852957");
        QCOMPARE(ibans[6], "BE68539007547034");
        QCOMPARE(ibans[7], "BE68539007547034");
        QCOMPARE(column(import.debtors, Debtor::BIC)[6], "GEBABEBB");
    }

    void townAndPostcodeChecks_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("rowLines");
        QTest::newRow("2009 version")
            << "pain.008.001.02" << QStringList({ line(11, ": Foutief IBAN-nummer.") });
        const QString noTown = ": Gemeente ontbreekt.";
        QTest::newRow("2019 version")
            << "pain.008.001.08"
            << QStringList(
                   { line(6, noTown), line(7, noTown), line(8, ": Gemeente mag hoogstens 35 tekens hebben."),
                       line(9, ": Postcode mag hoogstens 16 tekens hebben."), line(10, noTown),
                       line(11, ": Foutief IBAN-nummer."), line(11, noTown) });
    }
    void townAndPostcodeChecks()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, rowLines);
        Import import;
        import.settings.XMLVersie = version;
        QVERIFY(!import.run("addresses.xlsx"));
        QCOMPARE(import.log.lines, startLines(fixture("addresses.xlsx")) + rowLines);
        QCOMPARE(import.debtors.list().recordCount(), 10);
    }

    void noVersionChosenEndsTheImportAtOnce()
    {
        Import import;
        QVERIFY(import.run("stop_at_gap.xlsx"));
        import.settings.XMLVersie = "pain.008.001.09";
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, import.run("bank_rows.xlsx"));
        QCOMPARE(import.debtors.list().recordCount(), 3);
        QCOMPARE(import.log.lines.mid(0, 3), startLines(fixture("stop_at_gap.xlsx")));
        QCOMPARE(import.log.lines.size(), 4); // and the warning of debtors below the list
    }

    void rowFailureKeepsFieldsStoredSoFar()
    {
        // Row 2 has an error value as its name, row 4 (the last) as its first address line.
        Import import;
        QVERIFY(!import.run("name_error.xlsx"));
        QCOMPARE(import.log.lines,
            startLines(fixture("name_error.xlsx"))
                + QStringList({ line(2, failureLine), line(4, failureLine) }));
        QCOMPARE(import.prompts.boxes, oneErrorBox);
        // The record of the last row stays begun.
        QCOMPARE(import.debtors.rowCount(), 3);
        QCOMPARE(import.debtors.list().recordCount(), 2);

        const QList<QStringList> all = debtorRecords(import.debtors);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0], QStringList({ "2" }) + QStringList(11, null));
        QCOMPARE(all[1][Debtor::Naam], QString("Naam"));
        QCOMPARE(all[2], QStringList({ "4", "Naam" }) + QStringList(10, null));
    }

    void customerNumberErrorReachesCaller_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<bool>("logReplaced");
        QTest::newRow("first customer number") << 3 << QStringList() << false;
        QTest::newRow("customer number of the next row") << 2 << QStringList({ "2" }) << true;
    }
    void customerNumberErrorReachesCaller()
    {
        QFETCH(int, firstRow);
        QFETCH(QStringList, customers);
        QFETCH(bool, logReplaced);
        Import import;
        QVERIFY(import.run("stop_at_gap.xlsx"));
        const QStringList previousLog = import.log.lines;

        import.settings.ExcelFirstRow = firstRow;
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, import.run("customer_error.xlsx"));
        QCOMPARE(import.log.lines, logReplaced ? startLines(fixture("customer_error.xlsx")) : previousLog);
        QCOMPARE(column(import.debtors, Debtor::KlantID), customers);
        QCOMPARE(import.prompts.boxes, {});
    }

    // A layout outside the sheet is told, whether or not the rows it names hold anything.
    void layoutOutsideTheSheetReachesCaller_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        const QString workbook = " (werkmap \"" + fixture("stop_at_gap.xlsx") + "\")";
        QTest::newRow("first row 0") << 0 << 1 << "Rij 0 ligt buiten 1..1048576" + workbook;
        QTest::newRow("first row below the sheet")
            << 1048577 << 1 << "Rij 1048577 ligt buiten 1..1048576" + workbook;
        QTest::newRow("customer number in column 0") << 2 << 0 << "Kolom 0 ligt buiten 1..16384" + workbook;
    }
    void layoutOutsideTheSheetReachesCaller()
    {
        QFETCH(int, firstRow);
        QFETCH(int, column);
        QFETCH(QString, message);
        Import import;
        import.settings.ExcelFirstRow = firstRow;
        import.settings.ExcelColumnKlantID = column;
        try {
            import.run("stop_at_gap.xlsx");
            QFAIL("the import went on");
        } catch (const ZelvoraError& error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(import.log.lines, {});
    }

    void workbookOrSheetErrorLeavesPreviousImport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sheet");
        QTest::newRow("chart sheet") << "chart_sheet.xlsx" << 2;
        QTest::newRow("no such sheet") << "chart_sheet.xlsx" << 3;
        QTest::newRow("no such file") << "absent.xlsx" << 1;
        // The sheet is read to its end before the list is taken: damage anywhere in it is found.
        QTest::newRow("sheet damaged below the list") << "damaged_below_list.xlsx" << 1;
        QTest::newRow("sheet damaged below the error limit") << "damaged_after_limit.xlsx" << 1;
    }
    void workbookOrSheetErrorLeavesPreviousImport()
    {
        QFETCH(QString, file);
        QFETCH(int, sheet);
        Import import;
        QVERIFY(import.run("chart_sheet.xlsx"));
        const QList<QStringList> previousRecords = debtorRecords(import.debtors);
        const QStringList previousLog = import.log.lines;
        QCOMPARE(previousRecords.size(), 2);

        import.settings.ExcelTabSheet = sheet;
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, import.run(file));
        QCOMPARE(import.counts.FrstCount, 0);
        QCOMPARE(debtorRecords(import.debtors), previousRecords);
        QCOMPARE(import.log.lines, previousLog);
        QCOMPARE(import.prompts.boxes, {});
    }
};

QTEST_GUILESS_MAIN(TestWorkbookImport)
#include "test_workbookimport.moc"
