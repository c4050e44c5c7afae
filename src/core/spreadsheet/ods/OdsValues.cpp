/*
 * Turns OpenDocument's written durations and null dates into day counts, giving an empty optional
 * for text that does not fit.
 */
#include "core/spreadsheet/ods/OdsValues.h"

#include "core/common/DayNumber.h"
#include "core/spreadsheet/zip/XmlValues.h"

#include <QDate>

#include <charconv>
#include <cmath>

std::optional<double> parseOdsDuration(std::string_view text)
{
    text = trimmedXmlSpace(text);
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (!text.starts_with('P'))
        return std::nullopt;
    text.remove_prefix(1);
    // Summed in seconds: a time of day then divides into the same day fraction as its number of minutes does.
    double seconds = 0;
    bool inTime = false;
    bool anyField = false;
    char lastUnit = 0;
    while (!text.empty()) {
        if (text.front() == 'T' && !inTime) {
            inTime = true;
            // Without this reset, looking up 'D' in "HMS" would give npos, and every time unit
            // after a day field would be refused.
            lastUnit = 0;
            text.remove_prefix(1);
            continue;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Refusing a number at the very end of the text guarantees that *end below is a character
        // of it. A minus sign is accepted only before the P, so a negative field fails.
        if (error != std::errc() || end == text.data() + text.size() || !std::isfinite(value) || value < 0)
            return std::nullopt;
        const char unit = *end;
        text.remove_prefix(size_t(end - text.data()) + 1);
        // Each unit once, in order: D before T, then H, M, S.
        static constexpr std::string_view dateUnits = "D";
        static constexpr std::string_view timeUnits = "HMS";
        const std::string_view units = inTime ? timeUnits : dateUnits;
        const size_t place = units.find(unit);
        if (place == std::string_view::npos || (lastUnit && place <= units.find(lastUnit)))
            return std::nullopt;
        lastUnit = unit;
        static constexpr double secondsOf[] = { 3600, 60, 1 };
        // "PT13H45M00S" adds 46800, 2700 and 0 to 49500 seconds, which the division at the end
        // makes about 0.573 day.
        seconds += value * (inTime ? secondsOf[place] : 86400);
        anyField = true;
    }
    // "P" or "PT" without a field is no duration, not a zero one.
    if (!anyField)
        return std::nullopt;
    return (negative ? -seconds : seconds) / 86400;
}

std::optional<double> parseOdsNullDate(std::string_view text)
{
    if (const auto days = parseIsoDayNumber(text))
        return days;
    const QDate date = QDate::fromString(QString::fromLatin1(trimmedXmlSpace(text)), u"yyyy-M-d");
    return date.isValid() ? std::optional<double>(toDayNumber(date)) : std::nullopt;
}
