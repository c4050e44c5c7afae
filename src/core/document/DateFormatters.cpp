#include "core/document/Formatters.h"

#include "core/common/DayNumber.h"

namespace {

void appendTwoDigits(QString& text, int part)
{
    text += QChar(u'0' + part / 10);
    text += QChar(u'0' + part % 10);
}

// Seconds only: the millisecond is dropped, never rounded into the second.
QString timeParts(QTime time, QStringView separator)
{
    QString text;
    text.reserve(6 + 2 * separator.size());
    appendTwoDigits(text, time.hour());
    text += separator;
    appendTwoDigits(text, time.minute());
    text += separator;
    appendTwoDigits(text, time.second());
    return text;
}

QString dateParts(QDate date, QStringView separator)
{
    // One conversion from the day number for all three parts, as every transaction writes a date.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    QString text = QString::number(year);
    text.reserve(text.size() + 4 + 2 * separator.size());
    text += separator;
    appendTwoDigits(text, month);
    text += separator;
    appendTwoDigits(text, day);
    return text;
}

}

QString FormatDateCompact(double dateTime) { return dateParts(splitDayNumber(dateTime).date, {}); }

QString FormatDateIso(double dateTime) { return dateParts(splitDayNumber(dateTime).date, u"-"); }

QString FormatTimeCompact(double dateTime) { return timeParts(splitDayNumber(dateTime).time, {}); }

QString FormatDateTimeIso(double dateTime)
{
    const auto [date, time] = splitDayNumber(dateTime);
    return dateParts(date, u"-") + u'T' + timeParts(time, u":");
}
