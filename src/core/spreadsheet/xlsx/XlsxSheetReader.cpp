#include "core/spreadsheet/xlsx/XlsxSheetReader.h"

#include "core/common/Progress.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/xlsx/XlsxRichText.h"
#include "core/spreadsheet/xlsx/XlsxValues.h"
#include "core/spreadsheet/zip/XmlStream.h"
#include "core/spreadsheet/zip/XmlValues.h"
#include "core/spreadsheet/zip/ZipPackage.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The t attribute of a cell.
enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date, Unknown };

CellType cellType(std::string_view type)
{
    if (type == "n")
        return CellType::Number;
    if (type == "s")
        return CellType::SharedString;
    if (type == "inlineStr")
        return CellType::InlineString;
    if (type == "str")
        return CellType::FormulaString;
    if (type == "b")
        return CellType::Boolean;
    if (type == "e")
        return CellType::Error;
    if (type == "d")
        return CellType::Date;
    return CellType::Unknown;
}

// Beyond any table's end, and still a whole number as a double.
constexpr double largestIndex = 0x1p53;

class SheetHandler final : public XmlHandler
{
public:
    SheetHandler(
        const ZipPackage& package, const QString& part, const XlsxCellContext& context, CellSink& cells)
        : m_package(package)
        , m_part(part)
        , m_context(context)
        , m_cells(cells)
    {
    }

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "sheetData") {
            m_inSheetData = true;
        } else if (!m_inSheetData) {
            return;
        } else if (m_inInline) {
            m_inlineText.startElement(name, attributes);
        } else if (name == "row") {
            startRow(attributes);
        } else if (name == "c") {
            startCell(attributes);
        } else if (name == "v" && m_inCell) {
            // Two values would be read as one, their digits run together.
            if (m_hasValue)
                throw badCell(QStringLiteral("meer dan één waarde"));
            m_inValue = m_hasValue = true;
        } else if (name == "f") {
            m_hasFormula = true;
        } else if (name == "is") {
            m_inInline = true;
            m_hasInline = true;
        }
    }

    void endElement(std::string_view name) override
    {
        if (m_inInline) {
            if (name == "is")
                m_inInline = false;
            else
                m_inlineText.endElement(name);
            if (m_inlineText.tooLong())
                throw textTooLong();
        } else if (name == "v") {
            m_inValue = false;
        } else if (name == "c" && m_inSheetData) {
            m_inCell = false;
            addCell();
        } else if (name == "sheetData") {
            m_inSheetData = false;
        }
    }

    void characters(std::string_view text) override
    {
        if (m_inValue) {
            m_value += text;
            if (m_value.size() > maxXlsxTextBytes)
                throw badCell(QStringLiteral("een waarde langer dan een cel kan bevatten"));
        } else if (m_inInline) {
            m_inlineText.characters(text);
            if (m_inlineText.tooLong())
                throw textTooLong();
        }
    }

private:
    void startRow(const XmlAttributes& attributes)
    {
        // A row without a number follows the one before.
        const auto number = attributes.value("r");
        if (!number) {
            ++m_row;
        } else {
            const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), m_row);
            if (error != std::errc() || end != number->data() + number->size())
                throw damaged(QStringLiteral("ongeldig rijnummer \"%1\"").arg(excerpt(attributes.text("r"))));
        }
        if (m_row < 1 || m_row > maxRows)
            throw damaged(QStringLiteral("rij %1 ligt buiten 1..%2").arg(m_row).arg(maxRows));
        const size_t kept = number && number->size() <= m_rowDigitsText.size() ? number->size() : 0;
        if (kept > 0)
            std::copy_n(number->data(), kept, m_rowDigitsText.begin());
        m_rowDigits = { std::string_view(m_rowDigitsText.data(), kept), m_row };
        m_column = 0;
        if (m_context.progress)
            m_context.progress->report(Progress::Stage::SheetRowsOpened, ++m_rowsRead);
    }

    void startCell(const XmlAttributes& attributes)
    {
        // The inner cell would take over the outer one's value.
        if (m_inCell)
            throw badCell(QStringLiteral("een cel in een cel"));
        m_inCell = true;
        const auto [reference, type, style] = attributes.values<3>({ "r", "t", "s" });
        // A cell without a reference follows the one before in its row.
        if (reference) {
            const auto parsed = parseCellReference(*reference, m_rowDigits);
            if (!parsed)
                throw damaged(
                    QStringLiteral("ongeldige celverwijzing \"%1\"").arg(excerpt(attributes.text("r"))));
            m_column = parsed->column;
            if (parsed->row != 0)
                m_row = parsed->row;
        } else {
            ++m_column;
        }
        if (m_column > maxColumns || m_row < 1 || m_row > maxRows)
            throw damaged(QStringLiteral("cel %1 ligt buiten het blad").arg(cellName(m_row, m_column)));

        m_type = cellType(type.value_or("n"));
        if (m_type == CellType::Unknown)
            m_unknownType = *type;
        m_style = 0;
        if (style) {
            // Read leniently, a damaged number would give the cell another format's kind.
            const auto [end, error] = std::from_chars(style->data(), style->data() + style->size(), m_style);
            if (error != std::errc() || end != style->data() + style->size() || m_style < 0)
                throw badCell(
                    QStringLiteral("ongeldige celopmaak \"%1\"").arg(excerpt(attributes.text("s"))));
        }
        m_value.clear();
        // Only a cell with an inline string leaves text behind.
        if (m_hasInline)
            m_inlineText.clear();
        m_hasValue = m_hasFormula = m_hasInline = false;
    }

    void addCell()
    {
        if (m_type == CellType::SharedString && !m_value.empty())
            m_cells.addSharedString(m_row, m_column, sharedString());
        else if (const auto ascii = inlineAsciiText())
            m_cells.addAsciiText(m_row, m_column, *ascii);
        else
            m_cells.add(m_row, m_column, cellValue());
    }

    // The inline string of the cell as its bytes, when it is plain ASCII.
    std::optional<std::string_view> inlineAsciiText() const
    {
        if (m_type != CellType::InlineString || !m_hasInline)
            return std::nullopt;
        const auto ascii = m_inlineText.ascii();
        if (ascii && ascii->size() > size_t(maxTextLength))
            throw textTooLong();
        return ascii;
    }

    CellValue cellValue()
    {
        if (m_type == CellType::InlineString)
            return textCell(m_hasInline ? m_inlineText.take() : decodeXlsxEscapes(valueText()));
        if (m_type == CellType::FormulaString)
            return textCell(decodeXlsxEscapes(valueText()));
        if (m_value.empty()) {
            // A formula whose cached result is empty gives what an empty-text result gives.
            return m_hasFormula ? CellValue::textValue(QStringLiteral("")) : CellValue::empty();
        }
        if (m_type == CellType::Boolean)
            return boolean();
        if (m_type == CellType::Error)
            return CellValue::error(valueText().trimmed());
        if (m_type == CellType::Date) {
            const auto days = parseIsoDayNumber(m_value);
            if (!days)
                throw badCell(QStringLiteral("ongeldige datum"));
            return CellValue::date(*days);
        }
        if (m_type != CellType::Number)
            throw badCell(
                QStringLiteral("onbekend celtype \"%1\"").arg(excerpt(QString::fromUtf8(m_unknownType))));
        const auto number = parseXmlNumber(m_value);
        if (!number)
            throw badCell(QStringLiteral("ongeldig getal"));
        const auto& kinds = m_context.formatKinds;
        const NumberFormatKind kind = m_style >= 0 && size_t(m_style) < kinds.size() ? kinds[size_t(m_style)]
                                                                                     : NumberFormatKind::Real;
        return numberCell(*number, kind, m_context.date1904);
    }

    qsizetype sharedString()
    {
        // Nearly always plain digits, read as such; any other form counts as the whole number it spells.
        qsizetype index = parseDecimalDigits(m_value, qint64(largestIndex)).value_or(-1);
        if (index < 0) {
            const auto number = parseXmlNumber(m_value);
            index = number && *number >= 0 && *number < largestIndex && *number == qint64(*number)
                ? qsizetype(*number)
                : -1;
        }
        if (index < 0)
            throw noSuchText();
        // The table is asked only past the texts it was seen to hold: while another thread fills it, its
        // count changes with every text, and a look at it for every cell would pull it from that thread.
        if (index >= m_textsSeen) {
            if (!m_context.sharedStrings->holds(index))
                throw noSuchText();
            m_textsSeen = m_context.sharedStrings->size();
        }
        return index;
    }

    ZelvoraError noSuchText() const
    {
        return badCell(QStringLiteral("geen gedeelde tekst met nummer \"%1\"").arg(excerpt(valueText())));
    }

    CellValue textCell(QString text) const
    {
        if (text.size() > maxTextLength)
            throw textTooLong();
        return CellValue::textValue(std::move(text));
    }

    ZelvoraError textTooLong() const
    {
        return badCell(QStringLiteral("een tekst van meer dan %1 tekens").arg(maxTextLength));
    }

    CellValue boolean() const
    {
        if (const std::optional<bool> value = parseXmlBoolean(m_value))
            return CellValue::boolean(*value);
        throw badCell(QStringLiteral("ongeldige logische waarde \"%1\"").arg(excerpt(valueText().trimmed())));
    }

    QString valueText() const { return QString::fromUtf8(m_value.data(), qsizetype(m_value.size())); }

    ZelvoraError damaged(const QString& reason) const
    {
        return damagedPart(m_package.path(), m_part, reason);
    }

    ZelvoraError badCell(const QString& reason) const
    {
        return damaged(QStringLiteral("cel %1: %2").arg(cellName(m_row, m_column), reason));
    }

    const ZipPackage& m_package;
    const QString& m_part;
    const XlsxCellContext& m_context;
    CellSink& m_cells;

    bool m_inSheetData = false;
    qint32 m_row = 0;
    qint32 m_column = 0;
    // The digits of the current <row>'s number as written, which its cells' references repeat.
    std::array<char, 16> m_rowDigitsText {};
    KnownRow m_rowDigits;
    qint64 m_rowsRead = 0;
    qsizetype m_textsSeen = 0; // the shared texts the table was last seen to hold

    CellType m_type = CellType::Number;
    std::string m_unknownType;
    int m_style = 0;
    std::string m_value;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_hasValue = false;
    bool m_hasFormula = false;
    bool m_inInline = false;
    bool m_hasInline = false;
    XlsxRichText m_inlineText;
};

} // namespace

void readXlsxCells(
    const ZipPackage& package, const QString& part, const XlsxCellContext& context, CellSink& cells)
{
    SheetHandler handler(package, part, context, cells);
    parseXmlPart(package, part, handler, PartReading::Ahead);
}
