#pragma once

#include "core/spreadsheet/CellSink.h"

class Progress;
class ZipPackage;

// Reads the sheet at position (from 1, among every sheet of the spreadsheet, hidden ones too) from
// content.xml in one streaming pass, handing its cells to cells in the file's order; a progress, when given,
// hears of the rows as they are read. The part is read no further than that sheet's end. Throws ZelvoraError
// when the sheet does not exist or is damaged.
void readOdsCells(const ZipPackage& package, qint32 position, CellSink& cells, Progress* progress);
