#include "core/document/DocumentOutput.h"

#include "core/document/XmlEscape.h"

#include <algorithm>
#include <cstring>

DocumentOutput::DocumentOutput(Sink sink)
    : m_sink(std::move(sink))
    , m_buffer(std::make_unique_for_overwrite<char[]>(2 * pieceSize))
    , m_capacity(2 * pieceSize)
{
}

void DocumentOutput::literal(std::string_view bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

void DocumentOutput::value(QStringView text)
{
    char* start = room(size_t(text.size() * maxEscapedBytesPerUnit));
    m_used += size_t(writeXmlEscaped(text, start) - start);
}

void DocumentOutput::value(QByteArrayView ansi)
{
    char* start = room(size_t(ansi.size() * maxEscapedBytesPerUnit));
    m_used += size_t(writeXmlEscaped(ansi, start) - start);
}

void DocumentOutput::flush()
{
    if (m_used == 0)
        return;
    m_sink(std::string_view(m_buffer.get(), m_used));
    m_used = 0;
}

char* DocumentOutput::room(size_t size)
{
    if (m_used + size > m_capacity) {
        flush();
        // A value larger than the buffer itself: a buffer of its size.
        if (size > m_capacity) {
            m_buffer = std::make_unique_for_overwrite<char[]>(size);
            m_capacity = size;
        }
    }
    return m_buffer.get() + m_used;
}
