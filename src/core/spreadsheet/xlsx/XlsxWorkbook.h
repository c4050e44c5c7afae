#pragma once

#include "core/spreadsheet/Workbook.h"

class ZipPackage;

// An Office Open XML workbook (.xlsx) in its package, read through libzip and expat; the progress, when
// given, hears of the shared texts and the sheet's rows as they are read.
std::unique_ptr<Workbook> openXlsxWorkbook(
    std::unique_ptr<const ZipPackage> package, Progress* progress = nullptr);
