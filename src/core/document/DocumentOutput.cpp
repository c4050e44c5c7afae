#include "core/document/DocumentOutput.h"

#include "core/document/XmlEscape.h"

DocumentOutput::DocumentOutput(Sink sink)
    : m_sink(std::move(sink))
{
    m_buffer.reserve(pieceSize + pieceSize / 8);
}

void DocumentOutput::value(QStringView text) { appendXmlEscaped(text, m_buffer); }

void DocumentOutput::flush()
{
    if (m_buffer.empty())
        return;
    m_sink(m_buffer);
    m_buffer.clear();
}
