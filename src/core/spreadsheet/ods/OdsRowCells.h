#pragma once

#include "core/spreadsheet/CellSink.h"
#include "core/spreadsheet/SpreadsheetLimits.h"

#include <string>
#include <vector>

// Hands a cell that stands for count columns from column on (number-columns-repeated) to those of its columns
// that cells keeps, and to no other: a list of twelve columns costs twelve calls whatever the repeat.
template <typename Add> void forColumnsKept(const CellSink& cells, qint32 column, qint32 count, Add add)
{
    const qint64 end = qint64(column) + count;
    for (qint32 kept = cells.nextColumnKept(column); kept < end && kept <= maxColumns;
         kept = cells.nextColumnKept(kept + 1))
        add(kept);
}

// The cells of a row that stands for several rows (number-rows-repeated), kept as the row is read so that
// they are handed again for each of the rows it repeats. Only the columns the sink keeps are kept; what they
// hold counts towards what the reader keeps of a workbook.
class OdsRowCells
{
public:
    // path: the workbook's file, named in the message when they are too many.
    explicit OdsRowCells(QString path);

    // Starts the next row afresh, keeping the memory.
    void clear();
    void keep(qint32 column, qint32 count, const CellValue& value);
    void keepAscii(qint32 column, qint32 count, std::string_view ascii);
    // Every cell kept, as row's.
    void handTo(CellSink& cells, qint32 row) const;

private:
    struct Kept
    {
        qint32 column;
        qint32 count;
        bool ascii;
        CellValue value;
        std::string asciiText;
    };
    void count(qint64 bytes);

    QString m_path;
    std::vector<Kept> m_cells;
    qint64 m_bytes = 0;
};
