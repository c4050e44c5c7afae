#pragma once

#include <QDate>
#include <QDateTime>

// Date-times travel through the program as day numbers: days since 1899-12-30 00:00,
// the fraction being the time of day, on the proleptic Gregorian calendar. Before day zero the whole days
// count back and the fraction still counts forward from the day's midnight: -1.25 is 1899-12-29 06:00.
double toDayNumber(QDate date);
double toDayNumber(const QDateTime& localDateTime);

struct DayAndTime
{
    QDate date;
    QTime time;
};

// The date and time of a day number, rounded to the nearest millisecond
// (a time that rounds up to 24:00 belongs to the next day).
// Split apart, the parts stay as they are even where local time skips them (a daylight-saving gap).
DayAndTime splitDayNumber(double days);
QDateTime fromDayNumber(double days);
