/*
 * Fills a DebtorList, hands it to a DebtorTableModel and checks what the list stores and what the
 * table shows. A record is begun with append, filled with assign calls for its fields and
 * committed with post; show then moves the whole list into the table and leaves the test's own
 * list empty. Reads through record and shown therefore see only what has been handed over. A fresh
 * table, watched by a model tester, is made for each test and each row of test data.
 */
#include "core/common/ZelvoraError.h"
#include "gui/DebtorTableModel.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

using Field = Debtor::Field;
// Makes the type known to Qt's meta-type system, so that fields, and lists of findings through the
// next declaration, can be columns of test data.
Q_DECLARE_METATYPE(Debtor::Field)
Q_DECLARE_METATYPE(RowFinding)

// The debtor list, and the table model over it that the grid shows.
class TestDebtorTable : public QObject
{
    Q_OBJECT

    DebtorList list;
    // Owned by the test: made in init and deleted in cleanup, so no table outlives its test.
    DebtorTableModel* table = nullptr;
    QAbstractItemModelTester* tester = nullptr;

    // One committed record per list of text assignments to KlantID.
    void appendRecords(const QStringList& ids)
    {
        // Records keep the order of the ids, so record 0 holds the first. Duplicate ids each give
        // a record of their own, and an empty list adds nothing.
        for (const QString& id : ids) {
            list.append();
            list.assignText(Debtor::KlantID, id);
            list.post();
        }
    }
    // The list filled so far, shown by the table; the list starts again empty.
    void show() { table->replaceList(std::exchange(list, {})); }
    // Reads from the table's list, not from the member list, so show must come first. A row
    // outside the list is allowed and reads as a record of null fields.
    DebtorRecord record(int row) const { return table->list().record(row); }
    // A field's number is also its column in the table. A null field gives an empty string here,
    // because its data is an invalid QVariant.
    QString shown(int row, Field field) const { return table->data(table->index(row, field)).toString(); }

private slots:
    // The expected displays are written for this locale, with a decimal comma and the day first,
    // as in "1234567,5" and "5/03/2014". Setting it here keeps them independent of the machine's
    // own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); }
    void init()
    {
        // The list is shared by all tests, and some leave records or a begun record behind.
        list.reset();
        table = new DebtorTableModel;
        // Attached before any list is shown, so the first replacement is checked too. An
        // inconsistency in the model is reported as a failure of the running test.
        tester = new QAbstractItemModelTester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        // The tester goes first because it observes the table.
        delete tester;
        delete table;
    }

    void storesTextAsWindows1252CutToSize_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        // The two letters show which end is cut: all 20 k's stay, and 15 of the 20 x's fill up the
        // 35.
        QTest::newRow("customer number of 40 keeps 35")
            << Debtor::KlantID << QString(20, u'k') + QString(20, u'x')
            << QString(20, u'k') + QString(15, u'x');
        QTest::newRow("name of 80 keeps 70") << Debtor::Naam << QString(80, u'n') << QString(70, u'n');
        QTest::newRow("payment reference of 150 keeps 140")
            << Debtor::BetaalRef << QString(150, u'r') << QString(140, u'r');
        QTest::newRow("French IBAN of 27 kept whole") << Debtor::IBAN << "FR7630006000011234567890189"
                                                      << "FR7630006000011234567890189";
        QTest::newRow("IBAN keeps 34") << Debtor::IBAN << QString(40, u'9') << QString(34, u'9');
        // The euro sign, the low and high quotes and Œ exist in Windows-1252 but not in Latin-1,
        // so storing these texts as Latin-1 would lose them.
        QTest::newRow("code page characters kept")
            << Debtor::BetaalRef << QString::fromUtf8("Émile Müller € „ß“ Œ")
            << QString::fromUtf8("Émile Müller € „ß“ Œ");
        // What the code page cannot hold is spelled in Latin letters, never stored as "?".
        QTest::newRow("spelled in Latin letters") << Debtor::Naam << QString::fromUtf8("Łódź Dvořák Ωmega")
                                                  << QString::fromUtf8("Lódz Dvorák Omega");
        QTest::newRow("Greek name") << Debtor::Naam << QString::fromUtf8("Παπαδόπουλος") << "Papadopoulos";
        // The letter and the mark behind it must be composed first: e with U+0301 becomes é, which
        // the code page has. Taken one by one, the mark would have no place in it.
        QTest::newRow("letter and combining accent are one character")
            << Debtor::Naam << QString::fromUtf8("Jose\u0301 Mu\u0308ller")
            << QString::fromUtf8("José Müller");
        // U+1F600 takes two UTF-16 units; both disappear together, and A and B close up.
        QTest::newRow("no Latin spelling: dropped, a pair of surrogates as one character")
            << Debtor::Adres1 << QString::fromUtf8("A\U0001F600B") << "AB";
        // U+0151 is not in the code page and is spelled as o. The 25 replaced letters are then cut
        // to the 20 that this field holds.
        QTest::newRow("cut after replacement")
            << Debtor::Type << QString(25, QChar(0x0151)) << QString(20, u'o');
        // The input has 21 UTF-16 units but only 20 characters once composed. Cutting before
        // composing would drop the accent and store a plain e at the end.
        QTest::newRow("accent behind the cut joins the last letter kept")
            << Debtor::Type << QString(20, u'e') + QChar(0x0301) << QString(19, u'e') + QChar(0xE9);
        // The length is passed along because fromLatin1 would otherwise stop at the NUL itself,
        // and the list would never see it.
        QTest::newRow("ends at first NUL") << Debtor::Adres2 << QString::fromLatin1("ab\0cd", 5) << "ab";
        QTest::newRow("blanks kept") << Debtor::BIC << "  GEBA BE BB  "
                                     << "  GEBA BE BB  ";
    }
    void storesTextAsWindows1252CutToSize()
    {
        QFETCH(Field, field);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        appendRecords({});
        list.append();
        list.assignText(field, given);
        list.post();
        // Read from the list before show, which moves the records away.
        QCOMPARE(list.record(0).text(field), stored);
        QVERIFY(stored.size() <= DebtorList::fieldSize(field));

        // An ASCII text handed over as its bytes is stored alike.
        const bool ascii
            = std::all_of(given.cbegin(), given.cend(), [](QChar c) { return c.unicode() < 0x80; });
        // Runs for the rows whose given text is all ASCII, including the one with a NUL: both ways
        // of storing must cut to size and end at the NUL alike. The result becomes record 1, next
        // to record 0 from assignText.
        if (ascii) {
            list.append();
            list.assignAsciiText(field, given.toLatin1());
            list.post();
            QCOMPARE(list.record(1).text(field), stored);
        }
        show();
        QCOMPARE(shown(0, field), stored);
        if (ascii)
            QCOMPARE(shown(1, field), stored);
    }

    void nullFieldsReadAsEmptyZeroAndDayZero()
    {
        appendRecords({ "1001" });
        show();
        QVERIFY(!record(0).isNull(Debtor::KlantID));
        // Goes through the fields after KlantID, the only one assigned. A null field gives the
        // view no data at all, so the grid shows an empty cell rather than a zero or a date.
        for (int f = Debtor::Naam; f < Debtor::FieldCount; ++f) {
            QVERIFY(record(0).isNull(Field(f)));
            QVERIFY(!table->data(table->index(0, f)).isValid());
        }
        QCOMPARE(record(0).text(Debtor::Naam), QString());
        QCOMPARE(record(0).real(Debtor::Bedrag), 0.0);
        QCOMPARE(record(0).dateTime(Debtor::Handtekening), 0.0);
        // A row that is not there reads alike.
        QCOMPARE(record(1).text(Debtor::KlantID), QString());
        // Rows past the end and negative rows give a null record instead of an error.
        QVERIFY(record(-1).isNull(Debtor::KlantID));
    }

    void amountStoredAsGivenAndShownInGeneralForm_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("display");
        QTest::newRow("fraction") << 1234567.5 << "1234567,5";
        // The sum is slightly more than 0.3 in binary. The display keeps 15 significant digits,
        // which rounds the excess away, while the stored amount stays as given.
        QTest::newRow("binary sum") << 0.1 + 0.2 << "0,3";
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("negative") << -5.0 << "-5";
        QTest::newRow("tiny") << 0.004 << "0,004";
        QTest::newRow("huge") << 1e20 << "1E+20";
        // Ten digits before the comma leave five behind it, so .123456 is shown as ,12346.
        QTest::newRow("sixteen digits") << 1234567890.123456 << "1234567890,12346";
    }
    void amountStoredAsGivenAndShownInGeneralForm()
    {
        QFETCH(double, amount);
        QFETCH(QString, display);
        list.append();
        list.assignReal(Debtor::Bedrag, amount);
        // The record has not been posted; a begun record moves along with the list and is shown as
        // its last row.
        show();
        QCOMPARE(record(0).real(Debtor::Bedrag), amount);
        QCOMPARE(shown(0, Debtor::Bedrag), display);
    }

    void signatureRoundedToMillisecondAndShown_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("display");
        QTest::newRow("day zero") << 0.0 << 0.0 << "30/12/1899";
        // The time is left out when it is exactly midnight.
        QTest::newRow("date") << 41703.0 << 41703.0 << "5/03/2014";
        QTest::newRow("date and time") << 41703.5 << 41703.5 << "5/03/2014 12:00:00";
        QTest::newRow("sub-millisecond dropped") << 41703.0 + 0.4 / 86'400'000 << 41703.0 << "5/03/2014";
        // 0.6 ms rounds up to one whole millisecond past midnight. That is too small to show in
        // the seconds, yet the time now appears because it is no longer midnight; 0.4 ms above
        // rounds to midnight and shows the date alone.
        QTest::newRow("half a millisecond up")
            << 41703.0 + 0.6 / 86'400'000 << 41703.0 + 1.0 / 86'400'000 << "5/03/2014 00:00:00";
        QTest::newRow("first day of year 1") << -693593.0 << -693593.0 << "1/01/0001";
        // Before day zero the time still counts forward from the day's midnight.
        QTest::newRow("noon of the first day of year 1") << -693593.5 << -693593.5 << "1/01/0001 12:00:00";
        // Day -1 is 29 December, and the quarter is added to it as 06:00. Reading the value as a
        // plain number line would put it at 18:00 on the 28th.
        QTest::newRow("before day zero") << -1.25 << -1.25 << "29/12/1899 06:00:00";
    }
    void signatureRoundedToMillisecondAndShown()
    {
        QFETCH(double, days);
        QFETCH(double, stored);
        QFETCH(QString, display);
        list.append();
        list.assignDateTime(Debtor::Handtekening, days);
        show();
        QCOMPARE(record(0).dateTime(Debtor::Handtekening), stored);
        QCOMPARE(shown(0, Debtor::Handtekening), display);
    }

    void signatureRefusedOutsideItsRange_data()
    {
        QTest::addColumn<double>("days");
        QTest::newRow("before year 1") << -693594.0;
        // The whole part still names the first valid day, but rounding to milliseconds carries the
        // value to -693594. The range must therefore be checked after rounding.
        QTest::newRow("rounded to before year 1") << -693593.9999999999;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        // 1e12 days are 8.64e19 milliseconds, more than a signed 64-bit integer can hold.
        QTest::newRow("beyond whole milliseconds") << 1e12;
    }
    void signatureRefusedOutsideItsRange()
    {
        QFETCH(double, days);
        list.append();
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.assignDateTime(Debtor::Handtekening, days));
        // A refused value leaves the field null, with nothing half stored.
        QVERIFY(list.record(0).isNull(Debtor::Handtekening));
    }

    void assignmentNeedsABegunRecordOfTheRightKind()
    {
        // No record has been begun yet, so there is nothing to assign to.
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.assignText(Debtor::Naam, "x"));
        list.append();
        // Each assign method takes fields of its own kind only: Bedrag is an amount, Handtekening
        // a date and Naam a text. A mismatch throws and is never converted.
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.assignText(Debtor::Bedrag, "1"));
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.assignReal(Debtor::Handtekening, 1));
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.assignDateTime(Debtor::Naam, 1));
        list.post();
        // The kind is right this time; it fails because post has ended the record. The next line
        // shows that reading checks the kind as well.
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.assignReal(Debtor::Bedrag, 1));
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, list.record(0).real(Debtor::Handtekening));
    }

    void begunRecordIsCommittedWhenAssignedAndDroppedWhenNot()
    {
        list.append();
        list.assignText(Debtor::KlantID, "1"); // not posted: committed by the next append
        list.append(); // nothing assigned: dropped by the next append
        // rowCount includes the begun record, even an empty one, while recordCount covers only
        // those committed.
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.recordCount(), 1);
        list.append();
        list.assignText(Debtor::KlantID, "3");
        // The empty record was dropped and "3" took its place at index 1, so the number of rows is
        // unchanged.
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.record(1).text(Debtor::KlantID), QString("3"));

        // The begun record is shown as the last row, as the record of a row that failed part way.
        list.append();
        list.assignText(Debtor::KlantID, "4");
        list.assignText(Debtor::Naam, "Vier");
        // "1" and "3" are committed, and "4" is still begun. The table below shows all three rows.
        QCOMPARE(list.recordCount(), 2);
        show();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(shown(2, Debtor::KlantID), QString("4"));
        QCOMPARE(shown(2, Debtor::Naam), QString("Vier"));

        list.append();
        list.assignText(Debtor::KlantID, "begun");
        list.reset(); // drops the begun record with the rest
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.recordCount(), 0);
    }

    // A list replaces the one shown at once, with its last row as the current record (the grid ends there
    // after a run); the tester checks the model's consistency through it.
    void replacedListShownWithItsLastRowCurrent()
    {
        // Both spies are set before the first list is shown, so they count every replacement in
        // this test.
        QSignalSpy current(table, &DebtorTableModel::currentRecordChanged);
        QSignalSpy reset(table, &QAbstractItemModel::modelReset);
        QCOMPARE(table->currentRecord(), -1);

        // The repeated "A" checks that records are kept by position and not merged by customer
        // number.
        appendRecords({ "A", "B", "A" });
        show();
        QCOMPARE(table->rowCount(), 3);
        QStringList seen;
        for (int row = 0; row < table->list().recordCount(); ++row)
            seen << record(row).text(Debtor::KlantID);
        QCOMPARE(seen, QStringList({ "A", "B", "A" }));
        QCOMPARE(table->currentRecord(), 2);

        // The earlier show left the member list empty, so showing it again clears the table. There
        // is then no last row, and the current record goes back to -1.
        show(); // an empty list
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->currentRecord(), -1);
        QCOMPARE(reset.count(), 2);
        const QList<int> rows = { 2, -1 };
        // Compared before the loop, so that the indexes used there exist.
        QCOMPARE(current.count(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(current[i].at(0).toInt(), rows[i]);
    }

    // A list long enough that its records and texts grow over several blocks of memory reads back whole, and
    // a reset list starts again from nothing.
    void longListReadsBackWhole()
    {
        DebtorList debtors;
        // Pads each name with x's to 50 characters, so the texts of 150000 records take up several
        // megabytes.
        const auto nameOf
            = [](int row) { return QStringLiteral("Klant %1").arg(row).leftJustified(50, u'x'); };
        constexpr int count = 150000;
        // The second pass refills the same object after a reset. Records left over from the first
        // would show up as a count above 150000.
        for (int pass = 0; pass < 2; ++pass) {
            debtors.reset();
            for (int record = 0; record < count; ++record) {
                debtors.append();
                debtors.assignAsciiText(Debtor::KlantID, QByteArray::number(record));
                debtors.assignText(Debtor::Naam, nameOf(record));
                // A quarter is exact in binary at this size, so the amounts can be compared with
                // == when read back.
                debtors.assignReal(Debtor::Bedrag, record + 0.25);
                debtors.post();
            }
            QCOMPARE(debtors.recordCount(), count);
            int read = 0;
            bool alike = true;
            // Stops at the first record that differs, which the check of alike below then reports.
            for (; read < debtors.recordCount() && alike; ++read) {
                const DebtorRecord record = debtors.record(read);
                alike = record.bytes(Debtor::KlantID) == QByteArray::number(read)
                    && record.text(Debtor::Naam) == nameOf(read)
                    && record.real(Debtor::Bedrag) == read + 0.25;
            }
            QVERIFY(alike);
            QCOMPARE(read, count);
        }
    }

    // The texts of a list live on in the table after the list it was filled as has gone on.
    void textsLiveOnInTheTable()
    {
        appendRecords({ "1", "2" });
        show();
        // Refills and resets the list object the table's texts came from. If the table still
        // depended on its memory, the two ids below would no longer read "1" and "2".
        appendRecords({ "other" });
        list.reset();
        QCOMPARE(shown(0, Debtor::KlantID), QString("1"));
        QCOMPARE(shown(1, Debtor::KlantID), QString("2"));
    }

    void gridIsReadOnlyWithTwelveTitles()
    {
        const QStringList titles = { "KlantID", "Naam", "Adres1", "Adres2", "Land", "DOM80", "IBAN", "BIC",
            "Bedrag", "Type", "BetaalRef", "Handtekening" };
        // The titles stand in the order of the fields, which the other tests rely on when they use
        // a field as a column.
        QCOMPARE(table->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(table->headerData(c, Qt::Horizontal).toString(), titles[c]);
        appendRecords({ "1" });
        show();
        const Qt::ItemFlags flags = table->flags(table->index(0, Debtor::Naam));
        QVERIFY(!(flags & Qt::ItemIsEditable));
        // Changing a cell, adding a row and removing one are all refused by returning false, and
        // the shown value stays as it was.
        QVERIFY(!table->setData(table->index(0, Debtor::KlantID), "2"));
        QVERIFY(!table->insertRows(0, 1));
        QVERIFY(!table->removeRows(0, 1));
        QCOMPARE(shown(0, Debtor::KlantID), QString("1"));
    }

    // What the checks found, by worksheet row, on the records of those rows: a fault outweighs a warning on
    // one row, in whatever order they come; rows the list does not hold are passed over.
    void findingsMarkTheirRows_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QList<RowFinding>>("findings");
        QTest::addColumn<QList<int>>("marks"); // per record: 0 none, 1 warning, 2 fault
        QTest::addColumn<QString>("tooltipOfSecond");
        // A finding holds the worksheet row, the message and whether it is a fault; this one is
        // only a warning.
        const RowFinding warning4 { 4, QStringLiteral("Lijn 4: Opgelet: een opmerking."), false };
        const RowFinding fault4 { 4, QStringLiteral("Lijn 4: Foutief IBAN-nummer."), true };
        const RowFinding fault6 { 6, QStringLiteral("Lijn 6: Naam ontbreekt."), true };
        // Record 0 is worksheet row 3, so the findings on row 4 mark record 1 and the one on row 6
        // marks record 3. The tooltip joins all messages of a row, one per line.
        QTest::newRow("in the log's order")
            << 3 << QList { warning4, fault4, fault6 } << QList { 0, 2, 0, 2 }
            << QStringLiteral("Lijn 4: Opgelet: een opmerking.\nLijn 4: Foutief "
                              "IBAN-nummer.");
        // The marks are the same as above, but the tooltip follows the order in which the findings
        // came, not their severity.
        QTest::newRow("out of order") << 3 << QList { fault6, fault4, warning4 } << QList { 0, 2, 0, 2 }
                                      << QStringLiteral("Lijn 4: Foutief IBAN-nummer.\nLijn 4: Opgelet: een "
                                                        "opmerking.");
        // Four records from row 5 on cover rows 5 to 8. Rows 4 and 9 fall outside, so only the
        // finding on row 6 marks a record, the second.
        QTest::newRow("rows before and after the list")
            << 5 << QList { warning4, fault6, RowFinding { 9, "x", true } } << QList { 0, 2, 0, 0 }
            << QStringLiteral("Lijn 6: Naam ontbreekt.");
    }
    void findingsMarkTheirRows()
    {
        QFETCH(int, firstRow);
        QFETCH(QList<RowFinding>, findings);
        QFETCH(QList<int>, marks);
        QFETCH(QString, tooltipOfSecond);
        appendRecords({ "1", "2", "3", "4" });
        table->replaceList(std::exchange(list, {}), firstRow, findings);
        for (int row = 0; row < marks.size(); ++row) {
            // The numbers in the table must match the values of the Finding enumeration. The row
            // header shows the worksheet row, firstRow + row, and the same finding must be
            // reachable through FindingRole, as a view would ask for it.
            QCOMPARE(int(table->findingOf(row)), marks[row]);
            QCOMPARE(table->headerData(row, Qt::Vertical).toString(), QString::number(firstRow + row));
            QCOMPARE(table->index(row, Debtor::Naam)
                         .data(DebtorTableModel::FindingRole)
                         .value<DebtorTableModel::Finding>(),
                table->findingOf(row));
        }
        QCOMPARE(table->index(1, Debtor::Naam).data(Qt::ToolTipRole).toString(), tooltipOfSecond);
    }
};

QTEST_GUILESS_MAIN(TestDebtorTable)
#include "test_debtortable.moc"
