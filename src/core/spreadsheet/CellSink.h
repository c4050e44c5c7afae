#pragma once

#include "core/spreadsheet/CellValue.h"

#include <string_view>

// Takes a sheet's cells as a reader finds them, in the file's order.
class CellSink
{
public:
    virtual ~CellSink() = default;
    virtual void add(qint32 row, qint32 column, const CellValue& value) = 0;
    // The shared string at index, which the reader has found in the table.
    virtual void addSharedString(qint32 row, qint32 column, qsizetype index) = 0;
    // The first column from column on whose cells the sink keeps, past maxColumns when none: a reader that
    // repeats one cell over many columns hands it to those alone.
    virtual qint32 nextColumnKept(qint32 column) const { return column; }
    // A text cell whose text is plain ASCII, as its bytes.
    virtual void addAsciiText(qint32 row, qint32 column, std::string_view ascii)
    {
        add(row, column, CellValue::textValue(QString::fromLatin1(ascii.data(), qsizetype(ascii.size()))));
    }
};
