#pragma once

#include "core/import/CellSink.h"
#include "core/import/SheetRow.h"

// Thrown when a cell comes for a row above one already begun: the rows then have to be taken in order
// from a whole sheet.
struct RowsOutOfOrder
{
};

// Gathers the cells of a sheet read in the file's order into rows and hands each row to the sink as soon
// as the next one begins, so that no sheet is kept whole; of a row only the columns the sink reads. Files list their rows in ascending order; one
// that does not makes add throw RowsOutOfOrder.
class RowAssembler : public CellSink
{
public:
    RowAssembler(QString path, const SharedStrings* sharedStrings, RowSink& sink);

    void add(qint32 row, qint32 column, const CellValue& value) override;
    void addSharedString(qint32 row, qint32 column, qsizetype index) override;
    // Hands on the last row; call once after the last cell.
    void finish();

private:
    // Whether the cell of row is still wanted.
    bool take(qint32 row);
    bool taken(qint32 column) const { return column >= 1 && size_t(column) < m_taken.size() && m_taken[size_t(column)]; }
    void handRow();

    SheetRow m_row;
    RowSink& m_sink;
    std::vector<bool> m_taken; // by column: whether the sink reads it
    qint32 m_number = 0; // of the row being gathered, 0 before the first
    bool m_wanted = true;
};
