#include "core/document/Formatters.h"

#include "core/common/DayNumber.h"

#include <charconv>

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

char* writeTwoDigits(char* out, int part)
{
    *out++ = char('0' + part / 10);
    *out++ = char('0' + part % 10);
    return out;
}

// One conversion from the day number for all three parts, as every transaction writes a date; no
// separator when it is '\0'.
char* writeDateParts(QDate date, char separator, char* out)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    out = std::to_chars(out, out + 11, year).ptr;
    if (separator)
        *out++ = separator;
    out = writeTwoDigits(out, month);
    if (separator)
        *out++ = separator;
    return writeTwoDigits(out, day);
}

QString dateParts(QDate date, char separator)
{
    char text[maxDateBytes];
    return QString::fromLatin1(text, writeDateParts(date, separator, text) - text);
}

}

QString FormatDateCompact(double dateTime) { return dateParts(splitDayNumber(dateTime).date, '\0'); }

QString FormatDateIso(double dateTime) { return dateParts(splitDayNumber(dateTime).date, '-'); }

char* WriteDateIso(double dateTime, char* out) { return writeDateParts(splitDayNumber(dateTime).date, '-', out); }

QString FormatTimeCompact(double dateTime) { return timeParts(splitDayNumber(dateTime).time, {}); }

QString FormatDateTimeIso(double dateTime)
{
    const auto [date, time] = splitDayNumber(dateTime);
    return dateParts(date, '-') + u'T' + timeParts(time, u":");
}
