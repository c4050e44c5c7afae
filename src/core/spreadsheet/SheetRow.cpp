#include "core/spreadsheet/SheetRow.h"

#include "core/spreadsheet/SharedStrings.h"
#include "core/spreadsheet/SpreadsheetLimits.h"
#include "core/spreadsheet/WorkbookErrors.h"

#include <algorithm>

SheetRow::SheetRow(QString path, const SharedStrings* sharedStrings)
    : m_path(std::move(path))
    , m_sharedStrings(sharedStrings)
{
}

SheetRow::Cell& SheetRow::cellAt(qint32 column)
{
    if (size_t(column) > m_cellOf.size())
        m_cellOf.resize(size_t(column), 0);
    qint32& place = m_cellOf[size_t(column - 1)];
    if (place == 0) {
        if (size_t(m_used) == m_cells.size()) {
            m_cells.emplace_back();
            m_columns.push_back(0);
        }
        m_columns[size_t(m_used)] = column;
        place = qint32(++m_used);
    }
    return m_cells[size_t(place - 1)];
}

const SheetRow::Cell* SheetRow::cellOf(qint32 column) const
{
    const qint32 place = size_t(column) <= m_cellOf.size() ? m_cellOf[size_t(column - 1)] : 0;
    return place == 0 ? nullptr : &m_cells[size_t(place - 1)];
}

void SheetRow::set(qint32 column, const CellValue& value)
{
    Cell& cell = cellAt(column);
    cell.value = value;
    cell.sharedString = -1;
    cell.asciiBegin = -1;
}

void SheetRow::setSharedString(qint32 column, qsizetype index)
{
    Cell& cell = cellAt(column);
    cell.value.kind = CellValue::Kind::Text;
    cell.sharedString = index;
    cell.asciiBegin = -1;
}

void SheetRow::setAsciiText(qint32 column, std::string_view ascii)
{
    Cell& cell = cellAt(column);
    cell.value.kind = CellValue::Kind::Text;
    cell.value.number = 0;
    cell.sharedString = -1;
    cell.asciiBegin = qsizetype(m_asciiTexts.size());
    cell.asciiSize = qsizetype(ascii.size());
    m_asciiTexts += ascii;
}

void SheetRow::clear()
{
    for (qsizetype i = 0; i < m_used; ++i)
        m_cellOf[size_t(m_columns[size_t(i)] - 1)] = 0;
    m_used = 0;
    m_asciiTexts.clear();
}

void SheetRow::readCell(qint32 row, qint32 column, CellValue& value) const
{
    checkCellPosition(m_path, row, column);
    const Cell* cell = cellOf(column);
    if (!cell) {
        value.kind = CellValue::Kind::Empty;
        value.number = 0;
        value.text.truncate(0);
        return;
    }
    value.kind = cell->value.kind;
    value.number = cell->value.number;
    if (cell->sharedString >= 0) {
        m_sharedStrings->textInto(cell->sharedString, value.text);
        return;
    }
    if (cell->asciiBegin >= 0) {
        value.text.truncate(0);
        value.text.append(QLatin1StringView(asciiTextOf(*cell)));
        return;
    }
    // Copied, not shared: the memory of value's text serves the next cell read.
    value.text.truncate(0);
    value.text.append(QStringView(cell->value.text));
}

bool SheetRow::readAsciiText(qint32 row, qint32 column, QByteArrayView& text) const
{
    checkCellPosition(m_path, row, column);
    const Cell* cell = cellOf(column);
    if (cell && cell->asciiBegin >= 0) {
        text = asciiTextOf(*cell);
        return true;
    }
    return cell && cell->sharedString >= 0 && m_sharedStrings->asciiText(cell->sharedString, text);
}

ColumnsTaken::ColumnsTaken(const RowSink& sink)
    : m_taken(size_t(maxColumns) + 1)
{
    for (qint32 column = 1; column <= maxColumns; ++column) {
        m_taken[size_t(column)] = sink.takesColumn(column);
        if (m_taken[size_t(column)])
            m_columns.push_back(column);
    }
}

qint32 ColumnsTaken::next(qint32 column) const
{
    if (contains(column))
        return column;
    const auto found = std::lower_bound(m_columns.begin(), m_columns.end(), column);
    return found == m_columns.end() ? maxColumns + 1 : *found;
}
