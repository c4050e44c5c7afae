#include "import/XlsWorksheet.h"

#include "common/ZelvoraError.h"
#include "import/BiffCursor.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr quint16 WorksheetSubstream = 0x0010;
constexpr quint16 DialogSheetFlag = 0x0010;
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;

// The cells in the order of their position, for a binary search; writers put them down row by row, so
// sorting is seldom needed.
class XlsWorksheet : public Worksheet
{
public:
    CellValue cell(qint32 row, qint32 column) const override
    {
        if (row < 1 || row > 1048576 || column < 1 || column > 16384)
            throw ZelvoraError(
                QStringLiteral("Cell (%1, %2) lies outside the worksheet.").arg(row).arg(column));
        if (row > MaxRows || column > MaxColumns)
            return CellValue::empty();
        const quint32 wanted = key(row - 1, column - 1);
        const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), wanted,
            [](const Cell& cell, quint32 position) { return cell.first < position; });
        return found != m_cells.end() && found->first == wanted ? found->second : CellValue::empty();
    }

    void set(quint16 row, quint16 column, CellValue value)
    {
        // A column beyond the format's last can only come from a faulty writer; it reads as empty.
        if (column < MaxColumns)
            m_cells.emplace_back(key(row, column), std::move(value));
    }

    // Puts the cells in order; of two records for one cell the later one counts.
    void finish()
    {
        const auto byPosition = [](const Cell& a, const Cell& b) { return a.first < b.first; };
        if (!std::is_sorted(m_cells.begin(), m_cells.end(), byPosition))
            std::stable_sort(m_cells.begin(), m_cells.end(), byPosition);
        auto kept = m_cells.begin();
        for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
            if (std::next(it) == m_cells.end() || std::next(it)->first != it->first)
                *kept++ = std::move(*it);
        }
        m_cells.erase(kept, m_cells.end());
    }

private:
    using Cell = std::pair<quint32, CellValue>;
    static quint32 key(quint32 row, quint32 column) { return row << 8 | column; }

    std::vector<Cell> m_cells;
};

QString errorLiteral(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    }
    throw BiffFormatError("unknown error code");
}

// An RK number: a 30-bit integer or the high 30 bits of a double, possibly to be divided by 100.
double rkNumber(quint32 rk)
{
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

class SheetReader
{
public:
    explicit SheetReader(const XlsGlobals& globals)
        : m_globals(globals)
    {
    }

    // False when the record shows the sheet to be a dialog sheet.
    bool take(const BiffRecord& record);
    void expectNoPendingText() const
    {
        if (m_pendingText)
            throw BiffFormatError("a formula's text result has no STRING record");
    }
    std::unique_ptr<XlsWorksheet> result()
    {
        m_sheet->finish();
        return std::move(m_sheet);
    }

private:
    CellValue number(quint16 xf, double value) const
    {
        const NumberFormatKind kind
            = xf < m_globals.cellFormats.size() ? m_globals.cellFormats[xf] : NumberFormatKind::Real;
        return numberCell(value, kind, m_globals.date1904);
    }
    void formula(quint16 row, quint16 column, quint16 xf, BiffCursor& cursor);

    const XlsGlobals& m_globals;
    std::unique_ptr<XlsWorksheet> m_sheet = std::make_unique<XlsWorksheet>();
    // The cell whose formula result is text: the STRING record that follows holds it.
    bool m_pendingText = false;
    quint16 m_pendingRow = 0;
    quint16 m_pendingColumn = 0;
};

bool SheetReader::take(const BiffRecord& record)
{
    using namespace BiffRecordType;
    BiffCursor cursor(record);
    if (m_pendingText) {
        if (record.type == String) {
            m_sheet->set(m_pendingRow, m_pendingColumn, CellValue::textValue(cursor.unicodeString()));
            m_pendingText = false;
        } else if (record.type != SharedFormula && record.type != Array && record.type != Table) {
            expectNoPendingText();
        }
        return true;
    }
    if (record.type == WsBool)
        return !(cursor.u16() & DialogSheetFlag);
    if (record.type != Number && record.type != Rk && record.type != MulRk && record.type != LabelSst
        && record.type != Label && record.type != RString && record.type != BoolErr && record.type != Formula)
        return true;

    const quint16 row = cursor.u16();
    const quint16 column = cursor.u16();
    if (record.type == MulRk) {
        // Pairs of XF and RK, then the last column.
        for (quint16 c = column; cursor.remaining() > 2; ++c) {
            const quint16 xf = cursor.u16();
            m_sheet->set(row, c, number(xf, rkNumber(cursor.u32())));
        }
        return true;
    }
    const quint16 xf = cursor.u16();
    switch (record.type) {
    case Number:
        m_sheet->set(row, column, number(xf, cursor.f64()));
        break;
    case Rk:
        m_sheet->set(row, column, number(xf, rkNumber(cursor.u32())));
        break;
    case LabelSst: {
        const quint32 index = cursor.u32();
        if (index >= m_globals.sharedStrings.size())
            throw BiffFormatError("shared string index out of range");
        m_sheet->set(row, column, CellValue::textValue(m_globals.sharedStrings[index]));
        break;
    }
    case Label:
    case RString:
        m_sheet->set(row, column, CellValue::textValue(cursor.unicodeString()));
        break;
    case BoolErr: {
        const quint8 value = cursor.u8();
        m_sheet->set(
            row, column, cursor.u8() ? CellValue::error(errorLiteral(value)) : CellValue::boolean(value));
        break;
    }
    case Formula:
        formula(row, column, xf, cursor);
        break;
    }
    return true;
}

// The cached result: a double, or when its top two bytes are FFFF, a type in byte 0 with the value in byte 2.
void SheetReader::formula(quint16 row, quint16 column, quint16 xf, BiffCursor& cursor)
{
    const quint64 result = qFromLittleEndian<quint64>(cursor.bytes(8));
    if (result >> 48 != 0xFFFF) {
        double value;
        std::memcpy(&value, &result, sizeof value);
        m_sheet->set(row, column, number(xf, value));
        return;
    }
    const quint8 value = quint8(result >> 16);
    switch (quint8(result)) {
    case 0x00:
        m_pendingText = true;
        m_pendingRow = row;
        m_pendingColumn = column;
        break;
    case 0x01:
        m_sheet->set(row, column, CellValue::boolean(value));
        break;
    case 0x02:
        m_sheet->set(row, column, CellValue::error(errorLiteral(value)));
        break;
    case 0x03:
        m_sheet->set(row, column, CellValue::textValue(QString()));
        break;
    default:
        throw BiffFormatError("unknown formula result type");
    }
}
}

std::unique_ptr<Worksheet> readXlsWorksheet(BiffRecordReader& reader, const XlsGlobals& globals)
{
    const std::optional<BiffRecord> bof = reader.next();
    if (!bof || bof->type != BiffRecordType::Bof)
        throw BiffFormatError("the sheet does not start with BOF");
    BiffCursor cursor(*bof);
    cursor.skip(2);
    if (cursor.u16() != WorksheetSubstream)
        throw BiffFormatError("the sheet's BOF is not a worksheet's");

    SheetReader sheet(globals);
    // Embedded charts bring their own BOF..EOF substreams, whose series data must not be taken for cells.
    int depth = 1;
    while (depth > 0) {
        const std::optional<BiffRecord> record = reader.next();
        if (!record)
            throw BiffFormatError("the sheet ends without EOF");
        if (record->type == BiffRecordType::Bof)
            ++depth;
        else if (record->type == BiffRecordType::Eof)
            --depth;
        else if (depth == 1 && !sheet.take(*record))
            return nullptr;
    }
    sheet.expectNoPendingText();
    return sheet.result();
}
