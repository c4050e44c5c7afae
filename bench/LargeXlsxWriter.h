#pragma once

#include <QString>

// Writes a debtor list of the given number of debtors below a title row (12 columns: numbers, shared and
// inline texts, amounts as currency or typed as text, dates; every third debtor a FRST with an old DOM80
// number) as an .xlsx workbook. The parts are written to files beside it first and then zipped, so writing
// needs little memory whatever the size.
void writeLargeXlsx(const QString& path, int rows);
