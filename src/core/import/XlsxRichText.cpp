#include "core/import/XlsxRichText.h"

#include "core/import/XlsxValues.h"

void XlsxRichText::startElement(std::string_view name, const XmlAttributes& attributes)
{
    if (name == "rPh") {
        ++m_phoneticDepth;
    } else if (name == "t" && m_phoneticDepth == 0) {
        m_inText = true;
        m_preserveSpace = attributes.value("space") == "preserve";
        m_piece.clear();
    }
}

void XlsxRichText::endElement(std::string_view name)
{
    if (name == "rPh") {
        --m_phoneticDepth;
    } else if (name == "t" && m_inText) {
        m_inText = false;
        appendXlsxText(m_text, m_piece, m_preserveSpace);
    }
}

void XlsxRichText::characters(std::string_view text)
{
    if (m_inText)
        m_piece += text;
}

QString XlsxRichText::take()
{
    QString text = std::exchange(m_text, QString());
    clear();
    return text;
}

void XlsxRichText::clear()
{
    m_phoneticDepth = 0;
    m_inText = false;
    m_text.truncate(0);
}
