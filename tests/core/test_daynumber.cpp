#include "core/common/DayNumber.h"

#include <QTest>

class TestDayNumber : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("day zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("noon") << 41703.5 << QDateTime(QDate(2014, 3, 5), QTime(12, 0));
        QTest::newRow("year 1") << -693593.0 << QDateTime(QDate(1, 1, 1), QTime(0, 0));
        // Before day zero the whole days count back, and the time still counts forward from midnight.
        QTest::newRow("before day zero") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
        QTest::newRow("a week before, in the evening")
            << -7.75 << QDateTime(QDate(1899, 12, 23), QTime(18, 0));
        QTest::newRow("noon of the first day of year 1")
            << -693593.5 << QDateTime(QDate(1, 1, 1), QTime(12, 0));
    }
    void roundTrip()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, moment);
        QCOMPARE(fromDayNumber(days), moment);
        QCOMPARE(toDayNumber(moment), days);
    }
    void splitOnly_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("moment");
        // 23:59:59.9996 rounds to the next midnight.
        QTest::newRow("rounds up to the next day")
            << 42004.0 + (86399.9996 / 86400.0) << QDateTime(QDate(2015, 1, 1), QTime(0, 0));
        QTest::newRow("rounds away from day zero before it")
            << -1.9999999999 << QDateTime(QDate(1899, 12, 28), QTime(0, 0));
        // Less than a day before day zero is day zero itself, as 0.25 is.
        QTest::newRow("a quarter day below zero") << -0.25 << QDateTime(QDate(1899, 12, 30), QTime(6, 0));
    }
    void splitOnly()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, moment);
        QCOMPARE(fromDayNumber(days), moment);
    }
};

QTEST_GUILESS_MAIN(TestDayNumber)
#include "test_daynumber.moc"
