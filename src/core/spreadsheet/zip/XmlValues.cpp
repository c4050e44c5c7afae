#include "core/spreadsheet/zip/XmlValues.h"

#include "core/common/DayNumber.h"

#include <QRegularExpression>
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

std::optional<double> parseIsoDayNumber(std::string_view text)
{
    // Date and time are read apart so that no time zone comes into play: the stored moment is a
    // wall-clock time, and a zone designator does not move it.
    const QString iso = QString::fromLatin1(trimmedXmlSpace(text));
    const qsizetype separator = iso.indexOf(u'T');
    const bool timeOnly = separator < 0 && iso.contains(u':');
    const QString datePart = timeOnly ? QString() : iso.left(separator);
    QString timePart = timeOnly ? iso : separator < 0 ? QString() : iso.mid(separator + 1);
    const qsizetype zone = timePart.indexOf(QRegularExpression(QStringLiteral("[Z+-]")));
    if (zone >= 0)
        timePart.truncate(zone);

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
