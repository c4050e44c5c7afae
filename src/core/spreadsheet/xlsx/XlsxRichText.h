#pragma once

#include "core/spreadsheet/SpreadsheetLimits.h"
#include "core/spreadsheet/zip/XmlStream.h"

#include <optional>
#include <string>

// The most a cell's text can take in the file: seven bytes a code unit, written as _xHHHH_.
inline constexpr size_t maxXlsxTextBytes = 7 * maxTextLength;

// Collects the text of a string item (<si> of the shared strings, <is> of an inline string): every <t>,
// whether directly inside or inside a run <r>, joined; phonetic runs <rPh> are skipped.
class XlsxRichText
{
public:
    // Feed every element inside the item (not the item itself).
    void startElement(std::string_view name, const XmlAttributes& attributes);
    void endElement(std::string_view name);
    void characters(std::string_view text);
    // The joined text; starts the next item afresh.
    QString take();
    // The joined text as its bytes while every piece of it is plain ASCII, valid until the next call;
    // nothing otherwise.
    std::optional<std::string_view> ascii() const;
    // The joined text as it stands, valid until the next call.
    QStringView text();
    // Starts the next item afresh, keeping the memory for it.
    void clear();
    // The text has grown beyond maxTextLength; what it holds then is not to be used.
    bool tooLong() const
    {
        return m_text.size() > maxTextLength || m_ascii.size() > size_t(maxTextLength)
            || m_piece.size() > maxXlsxTextBytes;
    }

private:
    // From plain ASCII bytes over to text, for a piece that is not or for a caller that wants text.
    void widen();

    // The joined text: as bytes while every piece is plain ASCII, then as text.
    std::string m_ascii;
    QString m_text;
    bool m_wide = false;
    std::string m_piece;
    bool m_inText = false;
    bool m_preserveSpace = false;
    int m_phoneticDepth = 0;
};
