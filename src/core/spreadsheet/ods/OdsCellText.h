#pragma once

#include "core/spreadsheet/SpreadsheetLimits.h"

#include <string>
#include <string_view>

class XmlAttributes;

// The most bytes a cell's text can take as UTF-8: three a code unit.
inline constexpr size_t maxOdsTextBytes = 3 * size_t(maxTextLength);

// Collects a cell's text from its paragraphs (text:p, text:h) as OpenDocument writes it: white space in the
// character data collapsed to one blank and dropped at a paragraph's start, text:s for blanks (text:c of
// them), text:tab for a tab, text:line-break and each further paragraph for a line break. What notes,
// annotations, ruby texts and drawings hold is no part of it. Kept as UTF-8.
class OdsCellText
{
public:
    // Starts the next cell afresh, keeping the memory.
    void clear();
    void startParagraph();
    void endParagraph();
    // Feed every element inside a paragraph (not the paragraph itself).
    void startElement(std::string_view name, const XmlAttributes& attributes);
    void endElement(std::string_view name);
    void characters(std::string_view text);

    bool hasParagraph() const { return m_paragraphs > 0; }
    std::string_view utf8() const { return m_text; }
    bool isAscii() const { return m_ascii; }
    // The text has grown beyond what a cell may hold as UTF-8; what it holds then is not to be used. One
    // within that may still hold more than maxTextLength code units.
    bool tooLong() const { return m_tooLong; }

private:
    // count blanks (a blank, a tab, a line break) put by an element, after any white space pending.
    void putBlanks(char blank, size_t count);
    void append(char c, size_t count);

    std::string m_text;
    int m_paragraphs = 0;
    bool m_ascii = true;
    bool m_tooLong = false;
    int m_skipDepth = 0; // inside an element whose text is no part of the cell's
    bool m_atStart = true; // nothing put in the paragraph yet
    bool m_afterWhite = false; // the last character put or passed over is white space
    bool m_blankPending = false; // collapsed white space, put once a character follows
};
