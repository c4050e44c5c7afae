#pragma once

#include "core/import/Workbook.h"

#include <deque>
#include <utility>

// A worksheet kept as the cells that hold something, sorted by position: memory in proportion to them.
class SparseWorksheet : public Worksheet
{
public:
    // path: the workbook's file, named in the messages.
    explicit SparseWorksheet(QString path);

    // Cells may come in any order; a later value for the same position replaces an earlier one.
    // Empty values are ignored.
    void add(qint32 row, qint32 column, CellValue value);
    // Call once after the last add.
    void finish();

    CellValue cell(qint32 row, qint32 column) const override;

private:
    static quint64 key(qint32 row, qint32 column) { return (quint64(row) << 16) | quint64(column); }

    QString m_path;
    // A deque grows without moving what it holds, so reading needs no room for a second copy.
    std::deque<std::pair<quint64, CellValue>> m_cells;
};
