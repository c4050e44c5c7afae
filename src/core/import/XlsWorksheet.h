#pragma once

#include "core/import/BiffRecordReader.h"
#include "core/import/Workbook.h"
#include "core/import/XlsGlobals.h"

// Reads one worksheet substream, from its BOF at the reader's position to its EOF, keeping only the cells
// that hold something. Null when the substream is a dialog sheet. Throws BiffFormatError when damaged.
// path: the workbook's file, named in the sheet's messages.
std::unique_ptr<Worksheet> readXlsWorksheet(
    BiffRecordReader& reader, const XlsGlobals& globals, const QString& path);
