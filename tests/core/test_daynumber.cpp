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
        QTest::newRow("before day zero") << -1.25 << QDateTime(QDate(1899, 12, 28), QTime(18, 0));
    }
    void roundTrip()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, moment);
        QCOMPARE(fromDayNumber(days), moment);
        QCOMPARE(toDayNumber(moment), days);
    }
    void roundsUpToNextDay()
    {
        // 23:59:59.9996 rounds to the next midnight.
        const double days = 42004.0 + (86399.9996 / 86400.0);
        QCOMPARE(fromDayNumber(days), QDateTime(QDate(2015, 1, 1), QTime(0, 0)));
    }
};

QTEST_GUILESS_MAIN(TestDayNumber)
#include "test_daynumber.moc"
