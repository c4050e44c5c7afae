/*
 * Buffers the filled cells of one repeated row and replays them into a sink for each further row,
 * charging their size against a limit on the way.
 */
#include "core/spreadsheet/ods/OdsRowCells.h"

#include "core/spreadsheet/WorkbookErrors.h"

OdsRowCells::OdsRowCells(QString path)
    : m_path(std::move(path))
{
}

void OdsRowCells::clear()
{
    m_cells.clear();
    m_bytes = 0;
}

void OdsRowCells::keep(qint32 column, qint32 count, const CellValue& value)
{
    // Two bytes for each UTF-16 code unit on top of the record; charged before the push, so a row
    // over the limit throws before the vector grows. The parameter hides the method, hence this->.
    this->count(qint64(sizeof(Kept)) + 2 * value.text.size());
    m_cells.push_back({ column, count, false, value, {} });
}

void OdsRowCells::keepAscii(qint32 column, qint32 count, std::string_view ascii)
{
    this->count(qint64(sizeof(Kept) + ascii.size()));
    m_cells.push_back({ column, count, true, {}, std::string(ascii) });
}

void OdsRowCells::count(qint64 bytes)
{
    m_bytes += bytes;
    if (m_bytes > maxKeptBytes)
        throw workbookTooLarge(m_path);
}

void OdsRowCells::handTo(CellSink& cells, qint32 row) const
{
    for (const Kept& kept : m_cells) {
        forColumnsKept(cells, kept.column, kept.count, [&](qint32 column) {
            if (kept.ascii)
                cells.addAsciiText(row, column, kept.asciiText);
            else
                cells.add(row, column, kept.value);
        });
    }
}
