#pragma once

#include "core/spreadsheet/CellSink.h"
#include "core/spreadsheet/SheetRow.h"

// Thrown when a cell comes for a row above one already begun: the rows then have to be taken in order
// from a whole sheet.
struct RowsOutOfOrder
{
};

// Gathers the cells of a sheet read in the file's order into rows and hands them to the sink a few hundred
// at a time, so that no sheet is kept whole, and the reading and the taking of rows each run long enough
// to keep their own code in the processor's cache; of a row only the columns the sink reads are kept.
// Files list their rows in ascending order; one that does not makes add throw RowsOutOfOrder.
class RowAssembler : public CellSink
{
public:
    RowAssembler(const QString& path, const SharedStrings* sharedStrings, RowSink& sink);

    void add(qint32 row, qint32 column, const CellValue& value) override;
    void addSharedString(qint32 row, qint32 column, qsizetype index) override;
    void addAsciiText(qint32 row, qint32 column, std::string_view ascii) override;
    qint32 nextColumnKept(qint32 column) const override { return m_taken.next(column); }
    // Hands on the rows still gathered; call once after the last cell.
    void finish();

private:
    static constexpr size_t batchRows = 256;

    // The row the cell of row belongs to, null when the sink wants no more rows.
    SheetRow* rowOf(qint32 row);
    void handRows();

    RowSink& m_sink;
    const ColumnsTaken m_taken;
    std::vector<SheetRow> m_rows; // the batch, the last one gathered still growing
    std::vector<qint32> m_numbers; // of each row of the batch
    size_t m_gathered = 0; // rows of the batch complete
    qint32 m_number = 0; // of the row being gathered, 0 before the first
    bool m_wanted = true;
};

// Hands the rows of a sheet to sink as readCells(CellSink&) gives its cells in the file's order. False when
// they stand out of order: sink is then restarted, for the rows to be taken from the whole sheet.
template <typename ReadCells>
bool handRowsAsRead(
    const QString& path, const SharedStrings* sharedStrings, RowSink& sink, ReadCells&& readCells)
{
    try {
        RowAssembler rows(path, sharedStrings, sink);
        readCells(rows);
        rows.finish();
        return true;
    } catch (const RowsOutOfOrder&) {
        sink.restart();
        return false;
    }
}
