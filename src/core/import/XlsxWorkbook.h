#pragma once

#include "core/import/Workbook.h"

// An Office Open XML workbook (.xlsx), read through libzip and expat.
std::unique_ptr<Workbook> openXlsxWorkbook(const QString& path);
