#pragma once

#include "core/spreadsheet/Workbook.h"

class ZipPackage;

// The mimetype entry of an OpenDocument spreadsheet's package.
inline constexpr char odsMimetype[] = "application/vnd.oasis.opendocument.spreadsheet";

// An OpenDocument spreadsheet (.ods) in its package, its content.xml streamed through expat; the progress,
// when given, hears of a sheet's rows as they are read.
std::unique_ptr<Workbook> openOdsWorkbook(
    std::unique_ptr<const ZipPackage> package, Progress* progress = nullptr);
