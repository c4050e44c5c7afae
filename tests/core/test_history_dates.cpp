/*
 * Checks the ten-character text form of a date in both directions: a date that is written must
 * give the expected bytes and read back as the same date, and a text is read from its first ten
 * characters or refused.
 */
#include "core/history/IsoDates.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestHistoryDates : public QObject
{
    Q_OBJECT
private slots:
    void writtenAsIso_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a signature") << QDate(2023, 1, 2) << "2023-01-02"_ba;
        QTest::newRow("day zero of a worksheet") << QDate(1899, 12, 30) << "1899-12-30"_ba;
        QTest::newRow("the last of a worksheet") << QDate(9999, 12, 31) << "9999-12-31"_ba;
        QTest::newRow("year 1") << QDate(1, 1, 1) << "0001-01-01"_ba;
    }
    void writtenAsIso()
    {
        QFETCH(QDate, date);
        QFETCH(QByteArray, text);
        // No closing zero is counted on: the array holds just the characters of the date, so its
        // size has to be passed when the bytes are compared.
        char written[IsoDates::length];
        IsoDates::write(date, written);
        QCOMPARE(QByteArray(written, sizeof written), text);
        QCOMPARE(IsoDates::read(text), date);
    }

    void readFromTheStart_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("a date and time") << "2027-01-11T10:15:00"_ba << QDate(2027, 1, 11);
        QTest::newRow("a leap day") << "2024-02-29"_ba << QDate(2024, 2, 29);
        // A refusal is the invalid QDate(). 2023 has no 29 February, and the reader may not move
        // on to 1 March instead.
        QTest::newRow("no leap day") << "2023-02-29"_ba << QDate();
        QTest::newRow("month 13") << "2027-13-01"_ba << QDate();
        QTest::newRow("day 0") << "2027-01-00"_ba << QDate();
        QTest::newRow("too short") << "2027-01-1"_ba << QDate();
        QTest::newRow("no text") << QByteArray() << QDate();
        QTest::newRow("a letter") << "2027-0a-11"_ba << QDate();
        QTest::newRow("a sign") << "-027-01-11"_ba << QDate();
    }
    void readFromTheStart()
    {
        QFETCH(QByteArray, text);
        QFETCH(QDate, date);
        QCOMPARE(IsoDates::read(text), date);
    }
};

QTEST_GUILESS_MAIN(TestHistoryDates)
#include "test_history_dates.moc"
