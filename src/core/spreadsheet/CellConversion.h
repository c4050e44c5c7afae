#pragma once

#include "core/spreadsheet/CellValue.h"

#include <QStringView>

// Conversions of a cell's value under the user's regional settings (QLocale()).
// Both throw ZelvoraError when the value cannot be converted (an error value, a text that is no number).
QString CellToText(const CellValue& value);
double CellToReal(const CellValue& value);

// Whether the regional format decides what a number typed as text means: it holds a single "." or ","
// between a digit and exactly three digits ("1.250": 1250 or 1.25), or both kinds ("1.250,50").
bool separatorsDependOnRegion(QStringView text);
