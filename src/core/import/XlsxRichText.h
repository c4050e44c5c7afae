#pragma once

#include "core/import/SpreadsheetLimits.h"
#include "core/import/XmlStream.h"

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
    // The joined text as it stands, valid until the next call.
    QStringView text() const { return m_text; }
    // Starts the next item afresh, keeping the memory for it.
    void clear();
    // The text has grown beyond maxTextLength; what it holds then is not to be used.
    bool tooLong() const { return m_text.size() > maxTextLength || m_piece.size() > maxXlsxTextBytes; }

private:
    QString m_text;
    std::string m_piece;
    bool m_inText = false;
    bool m_preserveSpace = false;
    int m_phoneticDepth = 0;
};
