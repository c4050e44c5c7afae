#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

// The history's dates as ISO texts (YYYY-MM-DD), written and read digit by digit: the lanes handle one or
// two for each row of a list, where the general conversions of dates and texts would cost more than the rest
// of the row's work.
namespace IsoDates {

constexpr qsizetype length = 10;

// date, valid and of a year a worksheet can hold (up to 9999), as ten characters into out.
void write(QDate date, char* out);
// The same as a text of its own; empty for an invalid date.
QByteArray text(QDate date);
// The date that text begins with, a date alone or a date and time; invalid when it begins with none.
QDate read(QByteArrayView text);

}
