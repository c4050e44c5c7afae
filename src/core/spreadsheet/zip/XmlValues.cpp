#include "core/spreadsheet/zip/XmlValues.h"

#include "core/common/DayNumber.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}

std::string_view trimmedXmlSpace(std::string_view text)
{
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<bool> parseXmlBoolean(std::string_view text)
{
    text = trimmedXmlSpace(text);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<double> parseXmlNumber(std::string_view text)
{
    text = trimmedXmlSpace(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseDecimalDigits(std::string_view text, qint64 most)
{
    if (text.empty())
        return std::nullopt;
    // Read by hand: every cell of a sheet passes here.
    qint64 value = 0;
    for (const char c : text) {
        const unsigned digit = unsigned(c - '0');
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + qint64(digit);
        if (value > most)
            return std::nullopt;
    }
    return value;
}

namespace {

// The number that the digits at text's start spell, count of them.
std::optional<int> digitsAt(std::string_view text, size_t at, size_t count)
{
    if (text.size() < at + count)
        return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + int(digit);
    }
    return value;
}

// The forms nearly every date of a sheet takes, "2014-01-27" and "2014-01-27T13:45:00", read without the
// cost of a text and a parse of their own: a list's dates pass here, one a row.
std::optional<double> parsePlainDayNumber(std::string_view text)
{
    if ((text.size() != 10 && text.size() != 19) || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day || !QDate::isValid(*year, *month, *day))
        return std::nullopt;
    const double date = toDayNumber(QDate(*year, *month, *day));
    if (text.size() == 10)
        return date;
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto hours = digitsAt(text, 11, 2);
    const auto minutes = digitsAt(text, 14, 2);
    const auto seconds = digitsAt(text, 17, 2);
    if (!hours || !minutes || !seconds || !QTime::isValid(*hours, *minutes, *seconds))
        return std::nullopt;
    // The same quotient as of the milliseconds below, so that either way gives the same day number.
    return date + double((*hours * 60 + *minutes) * 60 + *seconds) / 86'400.0;
}

} // namespace

std::optional<double> parseIsoDayNumber(std::string_view text)
{
    text = trimmedXmlSpace(text);
    if (const auto plain = parsePlainDayNumber(text))
        return plain;
    // Date and time are read apart so that no time zone comes into play: the stored moment is a
    // wall-clock time, and a zone designator does not move it.
    const QString iso = QString::fromLatin1(text);
    const qsizetype separator = iso.indexOf(u'T');
    const bool timeOnly = separator < 0 && iso.contains(u':');
    const QString datePart = timeOnly ? QString() : iso.left(separator);
    QString timePart = timeOnly ? iso : separator < 0 ? QString() : iso.mid(separator + 1);
    const auto zone = std::find_if(
        timePart.cbegin(), timePart.cend(), [](QChar c) { return c == u'Z' || c == u'+' || c == u'-'; });
    timePart.truncate(zone - timePart.cbegin());

    double days = 0;
    if (!datePart.isEmpty()) {
        const QDate date = QDate::fromString(datePart, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        days = toDayNumber(date);
    }
    if (!timePart.isEmpty()) {
        const QTime time = QTime::fromString(timePart, Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
        days += double(time.msecsSinceStartOfDay()) / 86'400'000.0;
    }
    if (datePart.isEmpty() && timePart.isEmpty())
        return std::nullopt;
    return days;
}
