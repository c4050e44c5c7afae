#pragma once

#include <QString>
#include <QtGlobal>

// Numbers and date-times as text under the user's regional settings (QLocale()).

// General form: at most 15 significant ASCII digits, the locale's decimal separator, no group separator,
// exponent form ("1E+20") for very large and very small magnitudes.
QString generalNumberText(double value);

// The locale's short date format, followed by a blank and its long time format (without a time zone)
// when the time of day is not midnight. days: days since 1899-12-30.
QString dateTimeText(double days);

// An amount in whole cents with its two decimals, the locale's decimal separator and no group separator.
QString centsText(qint64 cents);
