/*
 * Gathers cells as they arrive, then finish sorts them and drops replaced ones so that cell can
 * find a position by binary search. Before finish, a lookup may miss a cell or give a replaced
 * value. The key puts the row above the lower 16 bits, so cells sort by row and then column: row
 * 2, column 3 gives 131075.
 */
#include "core/import/SparseWorksheet.h"

#include "core/import/WorkbookErrors.h"

#include <algorithm>

SparseWorksheet::SparseWorksheet(QString path)
    : m_path(std::move(path))
{
}

void SparseWorksheet::add(qint32 row, qint32 column, CellValue value)
{
    if (value.kind != CellValue::Kind::Empty)
        m_cells.emplace_back(key(row, column), std::move(value));
}

void SparseWorksheet::finish()
{
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Files list their cells in order; sort only when one does not.
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), byKey))
        std::stable_sort(m_cells.begin(), m_cells.end(), byKey);
    // Of equal positions keep the last one written.
    auto out = m_cells.begin();
    // The stable sort leaves equal positions in order of arrival, so the last of a run is the
    // newest. Values 5 and 7 for one cell and 2 for the next become 7 and 2, and the third slot is
    // erased.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        auto next = std::next(it);
        if (next != m_cells.end() && next->first == it->first)
            continue;
        // Until the first duplicate both iterators are at the same cell, which must not be moved
        // onto itself.
        if (out != it)
            *out = std::move(*it);
        ++out;
    }
    m_cells.erase(out, m_cells.end());
}

CellValue SparseWorksheet::cell(qint32 row, qint32 column) const
{
    checkCellPosition(m_path, row, column);
    const quint64 wanted = key(row, column);
    const auto it = std::lower_bound(
        m_cells.begin(), m_cells.end(), wanted, [](const auto& entry, quint64 k) { return entry.first < k; });
    if (it == m_cells.end() || it->first != wanted)
        return CellValue::empty();
    return it->second;
}
