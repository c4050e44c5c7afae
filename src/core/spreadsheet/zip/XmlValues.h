#pragma once

#include <QtGlobal>
#include <optional>
#include <string_view>

// Values as the XML parts of a zip-based workbook write them, read independently of the process locale.

// Without the XML white space (blank, tab, carriage return, line feed) at either end.
std::string_view trimmedXmlSpace(std::string_view text);

// A number (xsd:double) as stored in the file. Nothing for anything else.
std::optional<double> parseXmlNumber(std::string_view text);
// An xsd:boolean: "true", "false", "1" or "0", between XML white space.
std::optional<bool> parseXmlBoolean(std::string_view text);

// The number that decimal digits alone spell, leading zeros allowed, when it is at most most (below 2^59);
// nothing for anything else.
std::optional<qint64> parseDecimalDigits(std::string_view text, qint64 most);

// An ISO 8601 date, date-time or time as a day number (days since 1899-12-30).
std::optional<double> parseIsoDayNumber(std::string_view text);
