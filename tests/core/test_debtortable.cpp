#include "core/common/ZelvoraError.h"
#include "core/import/DebtorTable.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

using Field = DebtorTable::Field;
Q_DECLARE_METATYPE(DebtorTable::Field)

class TestDebtorTable : public QObject
{
    Q_OBJECT

    DebtorTable* table = nullptr;
    QAbstractItemModelTester* tester = nullptr;

    // One committed record per list of text assignments to KlantID.
    void appendRecords(const QStringList& ids)
    {
        for (const QString& id : ids) {
            table->Append();
            table->AssignText(DebtorTable::KlantID, id);
            table->Post();
        }
    }
    QString shown(int row, Field field) const { return table->data(table->index(row, field)).toString(); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium)); }
    void init()
    {
        table = new DebtorTable;
        tester = new QAbstractItemModelTester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        delete tester;
        delete table;
    }

    void storesTextAsWindows1252CutToSize_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("customer number of 40 keeps 35")
            << DebtorTable::KlantID << QString(20, u'k') + QString(20, u'x')
            << QString(20, u'k') + QString(15, u'x');
        QTest::newRow("name of 60 keeps 50") << DebtorTable::Naam << QString(60, u'n') << QString(50, u'n');
        QTest::newRow("French IBAN of 27 kept whole") << DebtorTable::IBAN << "FR7630006000011234567890189"
                                                      << "FR7630006000011234567890189";
        QTest::newRow("IBAN keeps 34") << DebtorTable::IBAN << QString(40, u'9') << QString(34, u'9');
        QTest::newRow("code page characters kept")
            << DebtorTable::BetaalRef << QString::fromUtf8("Émile Müller € „ß“ Œ")
            << QString::fromUtf8("Émile Müller € „ß“ Œ");
        QTest::newRow("base letter or question mark")
            << DebtorTable::Naam << QString::fromUtf8("Łódź Dvořák Ωmega")
            << QString::fromUtf8("?ódz Dvorák ?mega");
        QTest::newRow("letter and combining accent are one character")
            << DebtorTable::Naam << QString::fromUtf8("Jose\u0301 Mu\u0308ller")
            << QString::fromUtf8("José Müller");
        QTest::newRow("pair of surrogates is one character")
            << DebtorTable::Adres1 << QString::fromUtf8("A\U0001F600B") << "A?B";
        QTest::newRow("cut after replacement")
            << DebtorTable::Type << QString(25, QChar(0x0151)) << QString(20, u'o');
        QTest::newRow("accent behind the cut joins the last letter kept")
            << DebtorTable::Type << QString(20, u'e') + QChar(0x0301) << QString(19, u'e') + QChar(0xE9);
        QTest::newRow("ends at first NUL") << DebtorTable::Adres2 << QString::fromLatin1("ab\0cd", 5) << "ab";
        QTest::newRow("blanks kept") << DebtorTable::BIC << "  GEBA BE BB  "
                                     << "  GEBA BE BB  ";
    }
    void storesTextAsWindows1252CutToSize()
    {
        QFETCH(Field, field);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        appendRecords({});
        table->Append();
        table->AssignText(field, given);
        table->Post();
        table->First();
        QCOMPARE(table->text(field), stored);
        QCOMPARE(shown(0, field), stored);
        QVERIFY(stored.size() <= DebtorTable::fieldSize(field));

        // An ASCII text handed over as its bytes is stored alike.
        if (std::all_of(given.cbegin(), given.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            table->Append();
            table->AssignAsciiText(field, given.toLatin1());
            table->Post();
            QCOMPARE(table->text(field), stored);
            QCOMPARE(shown(1, field), stored);
        }
    }

    void nullFieldsReadAsEmptyZeroAndDayZero()
    {
        appendRecords({ "1001" });
        table->First();
        QVERIFY(!table->isNull(DebtorTable::KlantID));
        for (int f = DebtorTable::Naam; f < DebtorTable::FieldCount; ++f) {
            QVERIFY(table->isNull(Field(f)));
            QVERIFY(!table->data(table->index(0, f)).isValid());
        }
        QCOMPARE(table->text(DebtorTable::Naam), QString());
        QCOMPARE(table->real(DebtorTable::Bedrag), 0.0);
        QCOMPARE(table->dateTime(DebtorTable::Handtekening), 0.0);
    }

    void amountStoredAsGivenAndShownInGeneralForm_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("display");
        QTest::newRow("fraction") << 1234567.5 << "1234567,5";
        QTest::newRow("binary sum") << 0.1 + 0.2 << "0,3";
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("negative") << -5.0 << "-5";
        QTest::newRow("tiny") << 0.004 << "0,004";
        QTest::newRow("huge") << 1e20 << "1E+20";
        QTest::newRow("sixteen digits") << 1234567890.123456 << "1234567890,12346";
    }
    void amountStoredAsGivenAndShownInGeneralForm()
    {
        QFETCH(double, amount);
        QFETCH(QString, display);
        table->Append();
        table->AssignReal(DebtorTable::Bedrag, amount);
        table->First();
        QCOMPARE(table->real(DebtorTable::Bedrag), amount);
        QCOMPARE(shown(0, DebtorTable::Bedrag), display);
    }

    void signatureRoundedToMillisecondAndShown_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("display");
        QTest::newRow("day zero") << 0.0 << 0.0 << "30/12/1899";
        QTest::newRow("date") << 41703.0 << 41703.0 << "5/03/2014";
        QTest::newRow("date and time") << 41703.5 << 41703.5 << "5/03/2014 12:00:00";
        QTest::newRow("sub-millisecond dropped") << 41703.0 + 0.4 / 86'400'000 << 41703.0 << "5/03/2014";
        QTest::newRow("half a millisecond up")
            << 41703.0 + 0.6 / 86'400'000 << 41703.0 + 1.0 / 86'400'000 << "5/03/2014 00:00:00";
        QTest::newRow("first day of year 1") << -693593.0 << -693593.0 << "1/01/0001";
        // Before day zero the time still counts forward from the day's midnight.
        QTest::newRow("noon of the first day of year 1") << -693593.5 << -693593.5 << "1/01/0001 12:00:00";
        QTest::newRow("before day zero") << -1.25 << -1.25 << "29/12/1899 06:00:00";
    }
    void signatureRoundedToMillisecondAndShown()
    {
        QFETCH(double, days);
        QFETCH(double, stored);
        QFETCH(QString, display);
        table->Append();
        table->AssignDateTime(DebtorTable::Handtekening, days);
        table->First();
        QCOMPARE(table->dateTime(DebtorTable::Handtekening), stored);
        QCOMPARE(shown(0, DebtorTable::Handtekening), display);
    }

    void signatureRefusedOutsideItsRange_data()
    {
        QTest::addColumn<double>("days");
        QTest::newRow("before year 1") << -693594.0;
        QTest::newRow("rounded to before year 1") << -693593.9999999999;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("beyond whole milliseconds") << 1e12;
    }
    void signatureRefusedOutsideItsRange()
    {
        QFETCH(double, days);
        table->Append();
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, table->AssignDateTime(DebtorTable::Handtekening, days));
        QVERIFY(table->isNull(DebtorTable::Handtekening));
    }

    void assignmentNeedsABegunRecordOfTheRightKind()
    {
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, table->AssignText(DebtorTable::Naam, "x"));
        table->Append();
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, table->AssignText(DebtorTable::Bedrag, "1"));
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, table->AssignReal(DebtorTable::Handtekening, 1));
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, table->AssignDateTime(DebtorTable::Naam, 1));
        table->Post();
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, table->AssignReal(DebtorTable::Bedrag, 1));
    }

    void begunRecordIsCommittedWhenAssignedAndDroppedWhenNot()
    {
        QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(table, &QAbstractItemModel::rowsRemoved);

        table->Append();
        table->AssignText(DebtorTable::KlantID, "1"); // not posted: committed by the next Append
        table->Append(); // nothing assigned: dropped by the next Append
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->recordCount(), 1);
        table->Append();
        table->AssignText(DebtorTable::KlantID, "3");
        QCOMPARE(removed.count(), 1);
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(shown(1, DebtorTable::KlantID), QString("3"));

        table->First(); // commits the assigned record
        QCOMPARE(table->recordCount(), 2);
        table->Append();
        table->First(); // drops the empty one
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->recordCount(), 2);

        table->Append();
        table->AssignText(DebtorTable::KlantID, "begun");
        QSignalSpy reset(table, &QAbstractItemModel::modelReset);
        table->Reset(); // drops the begun record with the rest
        QCOMPARE(reset.count(), 1);
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->recordCount(), 0);
        QVERIFY(table->Eof());
    }

    void cursorWalksRecordsInOrder()
    {
        QSignalSpy current(table, &DebtorTable::currentRecordChanged);
        table->First();
        QVERIFY(table->Eof());
        QCOMPARE(table->currentRecord(), -1);

        appendRecords({ "A", "B", "A" });
        QStringList seen;
        for (table->First(); !table->Eof(); table->Next())
            seen << table->text(DebtorTable::KlantID);
        QCOMPARE(seen, QStringList({ "A", "B", "A" }));
        QCOMPARE(table->currentRecord(), 2);
        table->Next();
        QVERIFY(table->Eof());

        const QList<int> rows = { 0, 1, 2, 0, 1, 2 };
        QCOMPARE(current.count(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(current[i].at(0).toInt(), rows[i]);
    }

    // A list long enough that its records and texts grow over several blocks of memory reads back whole, and
    // a reset table starts again from nothing.
    void longListReadsBackWhole()
    {
        DebtorTable q;
        const auto nameOf
            = [](int row) { return QStringLiteral("Klant %1").arg(row).leftJustified(50, u'x'); };
        constexpr int count = 150000;
        for (int pass = 0; pass < 2; ++pass) {
            q.Reset();
            for (int record = 0; record < count; ++record) {
                q.Append();
                q.AssignAsciiText(DebtorTable::KlantID, QByteArray::number(record));
                q.AssignText(DebtorTable::Naam, nameOf(record));
                q.AssignReal(DebtorTable::Bedrag, record + 0.25);
                q.Post();
            }
            QCOMPARE(q.recordCount(), count);
            int read = 0;
            bool alike = true;
            for (q.First(); !q.Eof() && alike; q.Next(), ++read)
                alike = q.bytes(DebtorTable::KlantID) == QByteArray::number(read)
                    && q.text(DebtorTable::Naam) == nameOf(read)
                    && q.real(DebtorTable::Bedrag) == read + 0.25;
            QVERIFY(alike);
            QCOMPARE(read, count);
        }
    }

    // A batch tells views of its records, fields and current record only when it announces and when it ends,
    // and every announcement keeps the model consistent for the views (the tester checks each one).
    void batchAnnouncesWhatItChangedAtOnce()
    {
        QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(table, &QAbstractItemModel::dataChanged);
        QSignalSpy current(table, &DebtorTable::currentRecordChanged);
        {
            const DebtorTable::Batch batch(*table);
            appendRecords({ "1", "2" });
            table->Append();
            table->AssignText(DebtorTable::KlantID, "3");
            QCOMPARE(table->rowCount(), 0);
            QCOMPARE(table->recordCount(), 2);
            QCOMPARE(table->text(DebtorTable::KlantID), QString("3"));
            QVERIFY(inserted.isEmpty() && current.isEmpty());

            table->announce();
            QCOMPARE(inserted.count(), 1);
            QCOMPARE(inserted[0].at(1).toInt(), 0);
            QCOMPARE(inserted[0].at(2).toInt(), 2);
            QCOMPARE(current.count(), 1);
            QCOMPARE(current[0].at(0).toInt(), 2);
            QCOMPARE(shown(2, DebtorTable::KlantID), QString("3"));

            // The shown begun record gets another field; then nothing at all is assigned to the next one,
            // which is dropped and replaced in the same row.
            table->AssignText(DebtorTable::Naam, "Drie");
            table->Append();
            table->Append();
            table->AssignText(DebtorTable::KlantID, "4");
            for (table->First(); !table->Eof(); table->Next()) { }
            QVERIFY(changed.isEmpty());
        }
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted[1].at(1).toInt(), 3);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(shown(2, DebtorTable::Naam), QString("Drie"));
        QCOMPARE(shown(3, DebtorTable::KlantID), QString("4"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0].at(0).toModelIndex().row(), 2);
        QCOMPARE(current.count(), 2);
        QCOMPARE(current[1].at(0).toInt(), 3);
    }

    // A list read into a table of its own replaces the shown one at once, its begun record and current
    // record with it; the table it came from is left empty (the tester checks both for consistency).
    void recordsTakenFromAnotherTable()
    {
        appendRecords({ "old 1", "old 2", "old 3" });
        DebtorTable source;
        QAbstractItemModelTester sourceTester(
            &source, QAbstractItemModelTester::FailureReportingMode::QtTest);
        {
            const DebtorTable::Batch batch(source);
            source.Append();
            source.AssignText(DebtorTable::KlantID, "1");
            source.Post();
            source.Append();
            source.AssignText(DebtorTable::KlantID, "2");
        }
        QSignalSpy current(table, &DebtorTable::currentRecordChanged);

        table->takeRecords(source);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->recordCount(), 1);
        QCOMPARE(shown(0, DebtorTable::KlantID), QString("1"));
        QCOMPARE(shown(1, DebtorTable::KlantID), QString("2"));
        QCOMPARE(table->currentRecord(), 1);
        QCOMPARE(current.last().at(0).toInt(), 1);
        QCOMPARE(source.rowCount(), 0);
        QCOMPARE(source.recordCount(), 0);
        QVERIFY(source.Eof());

        // The texts live on in this table after the other has gone on.
        appendRecords({ "3" });
        source.Append();
        source.AssignText(DebtorTable::KlantID, "other");
        source.Post();
        QCOMPARE(shown(1, DebtorTable::KlantID), QString("2"));
        QCOMPARE(shown(2, DebtorTable::KlantID), QString("3"));
    }

    void gridIsReadOnlyWithTwelveTitles()
    {
        const QStringList titles = { "KlantID", "Naam", "Adres1", "Adres2", "Land", "DOM80", "IBAN", "BIC",
            "Bedrag", "Type", "BetaalRef", "Handtekening" };
        QCOMPARE(table->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(table->headerData(c, Qt::Horizontal).toString(), titles[c]);
        appendRecords({ "1" });
        const Qt::ItemFlags flags = table->flags(table->index(0, DebtorTable::Naam));
        QVERIFY(!(flags & Qt::ItemIsEditable));
        QVERIFY(!table->setData(table->index(0, DebtorTable::KlantID), "2"));
        QVERIFY(!table->insertRows(0, 1));
        QVERIFY(!table->removeRows(0, 1));
        QCOMPARE(shown(0, DebtorTable::KlantID), QString("1"));
    }
};

QTEST_GUILESS_MAIN(TestDebtorTable)
#include "test_debtortable.moc"
