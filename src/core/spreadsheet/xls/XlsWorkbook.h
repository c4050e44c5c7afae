#pragma once

#include "core/spreadsheet/Workbook.h"

// An Excel 97-2003 workbook (.xls, BIFF8 in a compound file).
std::unique_ptr<Workbook> openXlsWorkbook(const WorkbookFile& file);
