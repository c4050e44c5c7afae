#include "core/document/Formatters.h"

#include "core/common/DayNumber.h"

namespace {

QString twoDigits(int part) { return QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0')); }

// Seconds only: the millisecond is dropped, never rounded into the second.
QString timeParts(QTime time, const QString& separator)
{
    return twoDigits(time.hour()) + separator + twoDigits(time.minute()) + separator
        + twoDigits(time.second());
}

QString dateParts(QDate date, const QString& separator)
{
    return QString::number(date.year()) + separator + twoDigits(date.month()) + separator
        + twoDigits(date.day());
}

}

QString FormatDateCompact(double dateTime) { return dateParts(splitDayNumber(dateTime).date, QString()); }

QString FormatDateIso(double dateTime)
{
    return dateParts(splitDayNumber(dateTime).date, QStringLiteral("-"));
}

QString FormatTimeCompact(double dateTime) { return timeParts(splitDayNumber(dateTime).time, QString()); }

QString FormatDateTimeIso(double dateTime)
{
    const auto [date, time] = splitDayNumber(dateTime);
    return dateParts(date, QStringLiteral("-")) + u'T' + timeParts(time, QStringLiteral(":"));
}
