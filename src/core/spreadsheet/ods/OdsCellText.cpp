#include "core/spreadsheet/ods/OdsCellText.h"

#include "core/spreadsheet/zip/XmlStream.h"
#include "core/spreadsheet/zip/XmlValues.h"

#include <algorithm>

namespace {

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Elements inside a paragraph whose character data is not the paragraph's.
bool holdsOtherText(std::string_view name)
{
    return name == "text:note-body" || name == "text:ruby-text" || name == "office:annotation"
        || name.starts_with("draw:") || name.starts_with("dr3d:");
}

// The blanks of a text:s: one without a count or with one that is no number; a count beyond a cell's text
// makes the text too long.
size_t blankCount(std::optional<std::string_view> count)
{
    if (!count || count->empty()
        || !std::all_of(count->begin(), count->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 1;
    return size_t(parseDecimalDigits(*count, maxTextLength + 1).value_or(maxTextLength + 1));
}

} // namespace

void OdsCellText::clear()
{
    m_text.clear();
    m_paragraphs = 0;
    m_ascii = true;
    m_tooLong = false;
    m_skipDepth = 0;
}

void OdsCellText::startParagraph()
{
    if (m_paragraphs++ > 0)
        append('\n', 1);
    m_atStart = true;
    m_afterWhite = false;
    m_blankPending = false;
    m_skipDepth = 0;
}

void OdsCellText::endParagraph()
{
    // Kept, not dropped as collapsed white space at a paragraph's end would be: the producers write a text's
    // last blank as a plain blank and read it back so.
    if (m_blankPending) {
        m_blankPending = false;
        append(' ', 1);
    }
}

void OdsCellText::startElement(std::string_view name, const XmlAttributes& attributes)
{
    if (m_skipDepth > 0 || holdsOtherText(name)) {
        ++m_skipDepth;
    } else if (name == "text:s") {
        putBlanks(' ', blankCount(attributes.valuesAsWritten<1>({ "text:c" })[0]));
    } else if (name == "text:tab") {
        putBlanks('\t', 1);
    } else if (name == "text:line-break") {
        putBlanks('\n', 1);
    }
}

void OdsCellText::endElement(std::string_view)
{
    if (m_skipDepth > 0)
        --m_skipDepth;
}

void OdsCellText::characters(std::string_view text)
{
    if (m_skipDepth > 0)
        return;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        if (isWhite(*at)) {
            // White space after white space, or at the paragraph's start, is passed over.
            if (!m_atStart && !m_afterWhite)
                m_blankPending = true;
            m_afterWhite = true;
            ++at;
            continue;
        }
        if (m_blankPending) {
            m_blankPending = false;
            append(' ', 1);
        }
        const char* word = at;
        while (at < end && !isWhite(*at)) {
            m_ascii = m_ascii && uchar(*at) < 0x80;
            ++at;
        }
        if (m_tooLong || m_text.size() + size_t(at - word) > maxOdsTextBytes) {
            m_tooLong = true;
            return;
        }
        m_text.append(word, size_t(at - word));
        m_atStart = false;
        m_afterWhite = false;
    }
}

void OdsCellText::putBlanks(char blank, size_t count)
{
    if (m_blankPending) {
        m_blankPending = false;
        append(' ', 1);
    }
    append(blank, count);
    m_atStart = false;
    m_afterWhite = true;
}

void OdsCellText::append(char c, size_t count)
{
    if (m_tooLong || m_text.size() + count > maxOdsTextBytes) {
        m_tooLong = true;
        return;
    }
    m_text.append(count, c);
}
