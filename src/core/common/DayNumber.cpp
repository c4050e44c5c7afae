#include "core/common/DayNumber.h"

#include <cmath>

namespace {
const QDate dayZero(1899, 12, 30);
constexpr qint64 msPerDay = 86'400'000;
}

double toDayNumber(QDate date) { return double(dayZero.daysTo(date)); }

double toDayNumber(const QDateTime& localDateTime)
{
    return toDayNumber(localDateTime.date()) + double(localDateTime.time().msecsSinceStartOfDay()) / msPerDay;
}

DayAndTime splitDayNumber(double days)
{
    const auto ms = qint64(std::llround(days * double(msPerDay)));
    // Floor division keeps negative day numbers on the right day.
    qint64 day = ms / msPerDay;
    qint64 msOfDay = ms % msPerDay;
    if (msOfDay < 0) {
        msOfDay += msPerDay;
        --day;
    }
    return { dayZero.addDays(day), QTime::fromMSecsSinceStartOfDay(int(msOfDay)) };
}

QDateTime fromDayNumber(double days)
{
    const auto [date, time] = splitDayNumber(days);
    return QDateTime(date, time);
}
