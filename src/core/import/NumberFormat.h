#pragma once

#include "core/import/CellValue.h"

#include <QString>

// What a number is, told by its cell format, as the spreadsheet program's automation tells it.
enum class NumberFormatKind { Real, Currency, Date };

// numFmtId: the format's id (built-in ids below 164); formatCode: its code when it has one (custom formats).
NumberFormatKind classifyNumberFormat(int numFmtId, const QString& formatCode);

// A stored number as a cell value of that kind: Real, Currency (rounded half-to-even to 4 decimals) or
// Date (the day number; date1904 adds the 1462 days between the two systems).
CellValue numberCell(double value, NumberFormatKind kind, bool date1904);
