#pragma once

#include <QString>

// Writes a debtor list of the given number of rows (12 columns: numbers, shared texts, a currency amount
// and a date) as an .xlsx workbook. The parts are written to files beside it first and then zipped, so
// writing needs little memory whatever the size.
void writeLargeXlsx(const QString& path, int rows);
