#include "core/common/DayNumber.h"

#include <cmath>

namespace {
const QDate dayZero(1899, 12, 30);
constexpr qint64 msPerDay = 86'400'000;
}

double toDayNumber(QDate date) { return double(dayZero.daysTo(date)); }

double toDayNumber(const QDateTime& localDateTime)
{
    const double day = toDayNumber(localDateTime.date());
    const double fraction = double(localDateTime.time().msecsSinceStartOfDay()) / msPerDay;
    // Before day zero the fraction is still counted forward from the day's midnight, away from zero.
    return day < 0 ? day - fraction : day + fraction;
}

DayAndTime splitDayNumber(double days)
{
    // The whole days and the time of day are the number's integer part and its fraction, each taken
    // without its sign: -1.25 is the day before day zero at 06:00.
    const auto ms = qint64(std::llround(std::abs(days) * double(msPerDay)));
    const qint64 day = ms / msPerDay;
    return { dayZero.addDays(days < 0 ? -day : day), QTime::fromMSecsSinceStartOfDay(int(ms % msPerDay)) };
}

QDateTime fromDayNumber(double days)
{
    const auto [date, time] = splitDayNumber(days);
    return QDateTime(date, time);
}
