#include "core/import/RowAssembler.h"

#include "core/import/SpreadsheetLimits.h"

RowAssembler::RowAssembler(QString path, const SharedStrings* sharedStrings, RowSink& sink)
    : m_row(std::move(path), sharedStrings)
    , m_sink(sink)
    , m_taken(size_t(maxColumns) + 1)
{
    for (qint32 column = 1; column <= maxColumns; ++column)
        m_taken[size_t(column)] = sink.takesColumn(column);
}

void RowAssembler::add(qint32 row, qint32 column, const CellValue& value)
{
    // An empty value is no cell at all, wherever it stands.
    if (value.kind != CellValue::Kind::Empty && take(row) && taken(column))
        m_row.set(column, value);
}

void RowAssembler::addSharedString(qint32 row, qint32 column, qsizetype index)
{
    if (take(row) && taken(column))
        m_row.setSharedString(column, index);
}

void RowAssembler::finish()
{
    if (m_number > 0 && m_wanted)
        handRow();
}

bool RowAssembler::take(qint32 row)
{
    if (row == m_number)
        return m_wanted;
    // Checked after the sink has had enough too: a late cell could change a row it has already read.
    if (row < m_number)
        throw RowsOutOfOrder();
    if (m_number > 0 && m_wanted)
        handRow();
    m_number = row;
    return m_wanted;
}

void RowAssembler::handRow()
{
    m_wanted = m_sink.row(m_number, m_row);
    m_row.clear();
}
