#pragma once

#include <optional>
#include <string_view>

// A time of office:time-value, an ISO 8601 duration of days, hours, minutes and seconds ("PT13H45M00S",
// "P1DT2H", "-PT0.5S"), in days. Nothing for anything else, also for one of years or months, whose length in
// days is not fixed.
std::optional<double> parseOdsDuration(std::string_view text);

// The day number of table:null-date's date-value, also one written without leading zeros ("1904-1-1").
std::optional<double> parseOdsNullDate(std::string_view text);
