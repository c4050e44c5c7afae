#pragma once

#include "core/spreadsheet/CellValue.h"
#include "core/spreadsheet/WorkbookFile.h"

#include <QString>
#include <memory>

class Progress;
class RowSink;

// One sheet of an open workbook, read whole when it is taken: only the cells that hold something are kept.
class Worksheet
{
public:
    virtual ~Worksheet() = default;
    // Row 1..1048576, column 1..16384; throws ZelvoraError outside those ranges.
    CellValue cell(qint32 row, qint32 column) const
    {
        CellValue value;
        readCell(row, column, value);
        return value;
    }
    // The same into value, whose text's memory serves again: for a reader that takes a whole list. Its text
    // is left empty unless the cell holds a text or an error.
    virtual void readCell(qint32 row, qint32 column, CellValue& value) const = 0;
    // Every row that holds a cell, in ascending order, until the sink wants no more.
    virtual void handRows(RowSink& sink) const = 0;
};

// A workbook opened read-only; closed when destroyed.
class Workbook
{
public:
    virtual ~Workbook() = default;

    // Opens a workbook of a format that the table of formats (WorkbookFormats.h) reads, told by the file's
    // content (not its name).
    // Throws ZelvoraError naming the file and the reason when it cannot be opened. The shared strings of an
    // .xlsx are read beside its sheet: their damage is told by sheet() and readRows(), before any damage of
    // the sheet. A progress, when given, hears how far opening and taking a sheet are, where that can take
    // long (a large .xlsx).
    static std::unique_ptr<Workbook> open(const QString& path, Progress* progress = nullptr);
    // The same for a file opened already: whatever stands under its name by now is not read.
    static std::unique_ptr<Workbook> open(WorkbookFile file, Progress* progress = nullptr);

    // The sheet at a position counted from 1 among all sheets of the workbook.
    // Throws ZelvoraError when the position does not exist or the sheet is not a worksheet.
    virtual std::unique_ptr<Worksheet> sheet(qint32 position) const = 0;

    // The rows of the sheet at position handed to sink in ascending order, with the errors sheet() gives;
    // where the format allows, as they are read, without keeping the sheet. The sheet is read to its end even
    // when the sink wants no more rows, so that damage anywhere in it is found.
    virtual void readRows(qint32 position, RowSink& sink) const;
};
