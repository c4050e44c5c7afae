#pragma once

#include "core/spreadsheet/WorkbookFile.h"

#include <zip.h>

// A libzip source over the workbook's one open file, read at offsets of its own: the package is read through
// the file the workbook was opened as, by the same calls on every system. Null, with error set, when libzip
// cannot make it.
zip_source_t* openZipFileSource(const WorkbookFile& file, zip_error_t* error);
