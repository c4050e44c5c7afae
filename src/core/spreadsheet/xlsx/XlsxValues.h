#pragma once

#include <QString>
#include <optional>
#include <string_view>

// The text of a <t> element: outside xml:space="preserve" the leading and trailing white space is dropped
// (as the spreadsheet program does) unless the text is white space only; then _xHHHH_ escapes are decoded.
// Appended to text, whose memory serves again.
void appendXlsxText(QString& text, std::string_view utf8, bool preserveSpace);
// The bytes of a <t> element that make its text, the white space dropped as appendXlsxText drops it.
std::string_view keptXlsxText(std::string_view utf8, bool preserveSpace);
// Whether kept bytes are the text as they stand: ASCII without an escape, as most texts of a list are.
bool isPlainAsciiText(std::string_view kept);

// _xHHHH_ stands for the UTF-16 code unit HHHH ("_x005F_" for a literal underscore).
QString decodeXlsxEscapes(const QString& text);

struct CellReference
{
    qint32 row = 0; // 0 when the reference gives none
    qint32 column = 0;
};
// The digits of a row whose number is known already, such as those of the <row> element around a cell.
struct KnownRow
{
    std::string_view digits; // empty for none
    qint32 row = 0;
};
// "B7" -> row 7, column 2. Nothing when it is not a cell reference. A reference whose digits are those of
// known gives known's row without reading them again: nearly every cell names the row it stands in.
std::optional<CellReference> parseCellReference(std::string_view text, const KnownRow& known = {});
