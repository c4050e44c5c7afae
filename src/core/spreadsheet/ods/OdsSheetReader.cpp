/*
 * Streams content.xml through one handler that counts sheets up to the wanted position and turns
 * that sheet's rows and cells into calls on a CellSink. Open elements are followed by depth: the
 * sheet, row, cell and paragraph each note the value of m_depth at which they opened, with 0 for
 * not open. A cell's start tag settles its kind and any typed value, its paragraphs gather in
 * m_text, and its end tag hands over the result. The wanted sheet's end leaves the parse by an
 * exception, so a parse that runs to the end of the part means that the sheet was not found.
 */
#include "core/spreadsheet/ods/OdsSheetReader.h"

#include "core/common/Progress.h"
#include "core/spreadsheet/NumberFormat.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/ods/OdsCellText.h"
#include "core/spreadsheet/ods/OdsRowCells.h"
#include "core/spreadsheet/ods/OdsValues.h"
#include "core/spreadsheet/zip/XmlStream.h"
#include "core/spreadsheet/zip/XmlValues.h"
#include "core/spreadsheet/zip/ZipPackage.h"

#include <limits>

namespace {

const QString contentPart = QStringLiteral("content.xml");

// Thrown by the handler at the end of the sheet it reads: nothing after it is read.
struct SheetEnded
{
};

// The elements are told by the prefixes that OpenDocument's files write; a file whose prefixes stand for
// other namespaces is refused rather than read as another.
constexpr std::array<std::string_view, 3> prefixes = { "xmlns:office", "xmlns:table", "xmlns:text" };
constexpr std::array<std::string_view, 3> namespaces = {
    "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
};

// The match is exact: other letter case or a blank around the literal leaves it a text.
bool isErrorLiteral(std::string_view text)
{
    for (const std::string_view error :
        { "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A" }) {
        if (text == error)
            return true;
    }
    return false;
}

// What a cell holds, as far as its start tag tells: a value read from it, a text of office:string-value, or
// what its paragraphs will hold, as text or as an error's literal.
enum class CellKind { Value, Text, ParagraphText, ParagraphError };

class ContentHandler final : public XmlHandler
{
public:
    // Names must arrive with their prefix, since the handler compares them with "table:table-row"
    // and the like; checkPrefixes makes that comparison meaningful.
    static constexpr bool namesAsWritten = true;

    ContentHandler(const ZipPackage& package, qint32 position, CellSink& cells, Progress* progress)
        : m_package(package)
        , m_position(position)
        , m_cells(cells)
        , m_progress(progress)
        , m_repeatedRow(package.path())
    {
    }

    qint32 sheetsSeen() const { return m_sheets; }

    // The innermost open element decides first, so a table nested in a cell goes to startInCell
    // and its rows and cells are not taken for the sheet's own.
    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        ++m_depth;
        if (m_cellDepth > 0) {
            startInCell(name, attributes);
        } else if (m_sheetDepth > 0) {
            // Cells count only in a row, and rows only outside one: the rows then come in their order.
            if (m_rowDepth > 0 && (name == "table:table-cell" || name == "table:covered-table-cell"))
                startCell(attributes);
            else if (m_rowDepth == 0 && name == "table:table-row")
                startRow(attributes);
        } else if (m_depth == 1) {
            checkPrefixes(attributes);
        } else if (name == "office:spreadsheet") {
            m_spreadsheetDepth = m_depth;
        } else if (name == "table:table" && m_depth == m_spreadsheetDepth + 1) {
            // Only a direct child of office:spreadsheet counts, so tables deeper down do not shift
            // the positions. Before that element opens, -1 + 1 gives 0, a depth that no open
            // element has.
            if (++m_sheets == m_position)
                m_sheetDepth = m_depth;
        } else if (name == "table:null-date") {
            readNullDate(attributes);
        }
    }

    void endElement(std::string_view name) override
    {
        // Taken before the decrease, so that it equals the depth noted when this element opened.
        // It is at least 1 and thus never matches a marker that is 0.
        const int depth = m_depth--;
        if (m_cellDepth > 0) {
            if (depth == m_cellDepth)
                endCell();
            else if (depth == m_paragraphDepth)
                endParagraph();
            else if (m_paragraphDepth > 0)
                m_text.endElement(name);
        } else if (depth == m_rowDepth) {
            endRow();
        } else if (depth == m_sheetDepth) {
            // Leaves parseXmlPart from within the callback; readOdsCells catches it as the normal
            // ending.
            throw SheetEnded();
        }
    }

    void characters(std::string_view text) override
    {
        // Character data outside a paragraph, such as the indentation between tags, is dropped.
        // The length is checked at each piece, so an overlong text stops the reading early.
        if (m_paragraphDepth > 0) {
            m_text.characters(text);
            if (m_text.tooLong())
                throw textTooLong();
        }
    }

private:
    void checkPrefixes(const XmlAttributes& attributes) const
    {
        const auto bound = attributes.valuesAsWritten(prefixes);
        for (size_t i = 0; i < prefixes.size(); ++i) {
            // A prefix that the root element does not declare passes; only one bound to another
            // namespace throws. substr(6) cuts off "xmlns:", so the message names "table" for
            // "xmlns:table".
            if (bound[i] && *bound[i] != namespaces[i])
                throw damaged(
                    QStringLiteral("het voorvoegsel %1 staat niet voor de naamruimte van OpenDocument")
                        .arg(QLatin1StringView(prefixes[i].substr(6))));
        }
    }

    void readNullDate(const XmlAttributes& attributes)
    {
        const auto date = attributes.valuesAsWritten<1>({ "table:date-value" })[0];
        if (!date)
            return;
        const auto days = parseOdsNullDate(*date);
        if (!days)
            throw damaged(QStringLiteral("ongeldige nuldatum \"%1\"").arg(excerpt(QString::fromUtf8(*date))));
        // Works only for time cells read after it, because startCell adds it at once; without a
        // null date the sum starts from 0.
        m_nullDate = *days;
    }

    // A number of rows or columns a row or cell stands for: 1 when it is not said.
    qint32 repeatCount(std::optional<std::string_view> text) const
    {
        if (!text)
            return 1;
        // Zero is refused like an unreadable count: with a repeat of at least 1, sums such as
        // m_row + m_rowRepeat - 1 name a last row that is not before the first.
        const auto count = parseDecimalDigits(*text, std::numeric_limits<qint32>::max());
        if (!count || *count < 1)
            throw damaged(
                QStringLiteral("ongeldig aantal herhalingen \"%1\"").arg(excerpt(QString::fromUtf8(*text))));
        return qint32(*count);
    }

    // m_row is the first row this element stands for and m_nextRow the first one after its
    // repeats: from 5 with a repeat of 3 it covers rows 5 to 7, and the next element starts at 8.
    void startRow(const XmlAttributes& attributes)
    {
        m_rowDepth = m_depth;
        m_rowRepeat = repeatCount(attributes.valuesAsWritten<1>({ "table:number-rows-repeated" })[0]);
        m_row = m_nextRow;
        m_nextRow += m_rowRepeat;
        m_column = 1;
        m_rowHolds = false;
        m_repeatedRow.clear();
        // Counts row elements, not the rows they stand for: a row repeated a thousand times is
        // reported once.
        if (m_progress)
            m_progress->report(Progress::Stage::SheetRowsOpened, ++m_rowsRead);
    }

    // The first of the repeated rows has already gone to the sink cell by cell; this replays the
    // others. For row 5 with a repeat of 3 these are 6 and 7, handed over before the next row
    // element starts, which keeps the rows ascending.
    void endRow()
    {
        m_rowDepth = 0;
        // Returning before the range check lets an empty filler row run past the sheet's last row
        // without an error.
        if (!m_rowHolds || m_rowRepeat == 1)
            return;
        if (m_row + m_rowRepeat - 1 > maxRows)
            throw damaged(QStringLiteral("rij %1 ligt buiten 1..%2").arg(maxRows + 1).arg(maxRows));
        for (qint64 row = m_row + 1; row < m_row + m_rowRepeat; ++row)
            m_repeatedRow.handTo(m_cells, qint32(row));
    }

    void startCell(const XmlAttributes& attributes)
    {
        const auto [repeat, type, calcextType, value, date, time, boolean, string, formula]
            = attributes.valuesAsWritten<9>({ "table:number-columns-repeated", "office:value-type",
                "calcext:value-type", "office:value", "office:date-value", "office:time-value",
                "office:boolean-value", "office:string-value", "table:formula" });
        m_cellDepth = m_depth;
        m_cellColumn = m_column;
        m_cellRepeat = repeatCount(repeat);
        // Moves on for empty and covered cells too, so that later cells keep their columns: from
        // column 2 with a repeat of 3 the next cell starts at 5.
        m_column += m_cellRepeat;
        m_text.clear();
        m_hasFormula = formula.has_value();
        // Stays Value in the typed branches, each of which sets m_value or throws, so an earlier
        // cell's value is never handed on.
        m_kind = CellKind::Value;
        // Tested before office:value-type, so a cell marked as an error here is read from its
        // paragraphs whatever its other type says.
        if (calcextType == "error") {
            m_kind = CellKind::ParagraphError;
        } else if (!type) {
            m_kind = CellKind::ParagraphText;
        } else if (*type == "string") {
            m_kind = string ? CellKind::Text : CellKind::ParagraphText;
            // Copied because it is used at the cell's end tag, after this call and its attributes
            // are over.
            if (string)
                m_string.assign(*string);
        } else if (*type == "float" || *type == "percentage" || *type == "currency") {
            const auto number = value ? parseXmlNumber(*value) : std::nullopt;
            // A missing value counts as an unreadable one. This throws at the start tag, so a bad
            // value refuses the sheet even in a column that the sink does not keep.
            if (!number)
                throw badCell(QStringLiteral("ongeldig getal"));
            m_value = numberCell(
                *number, *type == "currency" ? NumberFormatKind::Currency : NumberFormatKind::Real, false);
        } else if (*type == "date") {
            const auto days = date ? parseIsoDayNumber(*date) : std::nullopt;
            if (!days)
                throw badCell(QStringLiteral("ongeldige datum"));
            m_value = CellValue::date(*days);
        } else if (*type == "time") {
            // "PT12H" is 0.5 day, so that cell becomes m_nullDate + 0.5.
            const auto days = time ? parseOdsDuration(*time) : std::nullopt;
            if (!days)
                throw badCell(QStringLiteral("ongeldige tijd"));
            // A time alone lies on the workbook's day 0, as a number of a time format does.
            m_value = CellValue::date(m_nullDate + *days);
        } else if (*type == "boolean") {
            const auto truth = boolean ? parseXmlBoolean(*boolean) : std::nullopt;
            if (!truth)
                throw badCell(QStringLiteral("ongeldige logische waarde"));
            m_value = CellValue::boolean(*truth);
        } else {
            throw badCell(QStringLiteral("onbekend celtype \"%1\"").arg(excerpt(QString::fromUtf8(*type))));
        }
    }

    void startInCell(std::string_view name, const XmlAttributes& attributes)
    {
        if (m_paragraphDepth > 0) {
            m_text.startElement(name, attributes);
            if (m_text.tooLong())
                throw textTooLong();
        } else if (m_depth == m_cellDepth + 1 && (name == "text:p" || name == "text:h")
            && m_kind >= CellKind::ParagraphText) {
            // Only direct children of the cell start a paragraph, which leaves out those of an
            // annotation. The comparison on m_kind relies on the order of CellKind: Value and Text
            // come first and already have their content, so their paragraphs are ignored.
            m_paragraphDepth = m_depth;
            m_text.startParagraph();
        }
    }

    void endParagraph()
    {
        m_paragraphDepth = 0;
        m_text.endParagraph();
        // Checked once more, since ending a paragraph may still put a pending blank.
        if (m_text.tooLong())
            throw textTooLong();
    }

    void endCell()
    {
        m_cellDepth = 0;
        switch (m_kind) {
        case CellKind::Value:
            handCell(m_value);
            return;
        case CellKind::Text:
            // m_text notes while gathering whether it is ASCII; a string taken from the attribute
            // has to be scanned for it here.
            handText(m_string, isAscii(m_string));
            return;
        case CellKind::ParagraphText:
            // Without a paragraph, an empty cell; a formula without a result gives what an empty-text result
            // gives.
            if (m_text.hasParagraph())
                handText(m_text.utf8(), m_text.isAscii());
            else if (m_hasFormula)
                handCell(CellValue::textValue(QStringLiteral("")));
            return;
        case CellKind::ParagraphError:
            // The literal is taken as written apart from outer white space, without a check
            // against the list in isErrorLiteral.
            handCell(CellValue::error(QString::fromUtf8(m_text.utf8()).trimmed()));
            return;
        }
    }

    static bool isAscii(std::string_view text)
    {
        for (const char c : text) {
            if (uchar(c) >= 0x80)
                return false;
        }
        return true;
    }

    // An error literal counts as an error only in a cell with a formula: "#N/A" typed as plain
    // text stays text.
    void handText(std::string_view utf8, bool ascii)
    {
        // OpenDocument has no error values: a producer without one of its own writes a formula's error as its
        // literal.
        if (m_hasFormula && isErrorLiteral(utf8)) {
            handCell(CellValue::error(QString::fromLatin1(utf8)));
            return;
        }
        if (ascii) {
            // One byte is one code unit in ASCII, so the byte count can be held against
            // maxTextLength without decoding.
            if (utf8.size() > size_t(maxTextLength))
                throw textTooLong();
            placeCell([&](qint32 row, qint32 column) { m_cells.addAsciiText(row, column, utf8); },
                [&](qint32 count) { m_repeatedRow.keepAscii(m_cellColumn, count, utf8); });
            return;
        }
        QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        // The byte limit in OdsCellText is only a coarse one. The exact length is known after
        // decoding: "é" takes two bytes but one code unit.
        if (text.size() > maxTextLength)
            throw textTooLong();
        handCell(CellValue::textValue(std::move(text)));
    }

    void handCell(const CellValue& value)
    {
        // An empty value neither marks the row as holding something nor meets the range checks in
        // placeCell.
        if (value.kind == CellValue::Kind::Empty)
            return;
        placeCell([&](qint32 row, qint32 column) { m_cells.add(row, column, value); },
            [&](qint32 count) { m_repeatedRow.keep(m_cellColumn, count, value); });
    }

    // Hands the cell to every column it stands for that the sink keeps, and keeps it for the rows its row
    // repeats; a cell that holds something may not lie beyond the sheet.
    template <typename Add, typename Keep> void placeCell(Add add, Keep keep)
    {
        // Range is checked here and not in startRow or startCell, so only cells that hold
        // something can fail it; empty ones may repeat beyond the sheet's edge.
        if (m_row > maxRows)
            throw damaged(QStringLiteral("rij %1 ligt buiten 1..%2").arg(m_row).arg(maxRows));
        // The last column covered must fit: column 3 with a repeat of 2 ends at 4. The message
        // names the first column outside the sheet when the cell itself starts inside it.
        if (m_cellColumn + m_cellRepeat - 1 > maxColumns)
            throw damaged(
                QStringLiteral("cel %1 ligt buiten het blad")
                    .arg(cellName(qint32(m_row), qint32(std::max<qint64>(m_cellColumn, maxColumns + 1)))));
        // Set even when the sink keeps none of the columns, so endRow still checks the range of
        // the repeated rows.
        m_rowHolds = true;
        const auto column = qint32(m_cellColumn);
        forColumnsKept(m_cells, column, m_cellRepeat, [&](qint32 kept) { add(qint32(m_row), kept); });
        // Buffered only if the row repeats and the sink keeps at least one of the columns covered.
        // The whole range is stored, and handTo narrows it again at each replay.
        if (m_rowRepeat > 1 && m_cells.nextColumnKept(column) < column + m_cellRepeat)
            keep(m_cellRepeat);
    }

    ZelvoraError damaged(const QString& reason) const
    {
        return damagedPart(m_package.path(), contentPart, reason);
    }

    ZelvoraError badCell(const QString& reason) const
    {
        // startCell may fail before placeCell has checked the position, so row and column are held
        // to one past the limit, which also keeps the casts to qint32 in range.
        const qint64 column = std::min<qint64>(m_cellColumn, maxColumns + 1);
        return damaged(
            QStringLiteral("cel %1: %2")
                .arg(cellName(qint32(std::min<qint64>(m_row, maxRows + 1)), qint32(column)), reason));
    }

    ZelvoraError textTooLong() const
    {
        return badCell(QStringLiteral("een tekst van meer dan %1 tekens").arg(maxTextLength));
    }

    // The package and the sink are held by reference and must outlive the handler.
    const ZipPackage& m_package;
    const qint32 m_position;
    CellSink& m_cells;
    Progress* const m_progress;

    int m_depth = 0;
    int m_spreadsheetDepth = -1; // of office:spreadsheet, once it is open
    qint32 m_sheets = 0;
    int m_sheetDepth = 0; // of the sheet read, while it is open
    double m_nullDate = 0; // the day number of the workbook's day 0

    int m_rowDepth = 0;
    qint64 m_row = 0;
    // 64 bits wide, as each row element may add up to 2147483647 and empty ones are not limited.
    qint64 m_nextRow = 1;
    qint32 m_rowRepeat = 1;
    bool m_rowHolds = false; // a cell of the row holds something
    qint64 m_rowsRead = 0;
    qint64 m_column = 1; // the first column of the next cell
    OdsRowCells m_repeatedRow;

    int m_cellDepth = 0;
    int m_paragraphDepth = 0;
    qint64 m_cellColumn = 1;
    qint32 m_cellRepeat = 1;
    CellKind m_kind = CellKind::Value;
    bool m_hasFormula = false;
    CellValue m_value;
    std::string m_string;
    OdsCellText m_text;
};

} // namespace

// The sink may already have received cells when this throws, since they are handed over during the
// parse.
void readOdsCells(const ZipPackage& package, qint32 position, CellSink& cells, Progress* progress)
{
    ContentHandler handler(package, position, cells, progress);
    try {
        parseXmlPart(package, contentPart, handler, PartReading::Ahead);
    } catch (const SheetEnded&) {
        return;
    }
    // Reached when the part ended without the wanted sheet: position 5 in a file of 3 sheets
    // reports 3 seen. A position below 1 also ends here, as the count starts at 1.
    throw noSuchSheet(package.path(), position, handler.sheetsSeen());
}
