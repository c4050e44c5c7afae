#pragma once

#include <QStringView>
#include <functional>
#include <string>
#include <string_view>

// The document as UTF-8 bytes, gathered and handed on in large pieces: to the file being written, or to
// memory for a text that is returned whole. Nothing is handed on after the output is destroyed unflushed.
class DocumentOutput
{
public:
    using Sink = std::function<void(std::string_view bytes)>;

    explicit DocumentOutput(Sink sink);

    // Template text, already UTF-8.
    void literal(std::string_view bytes) { m_buffer += bytes; }
    // A value, escaped for XML character data.
    void value(QStringView text);
    // Hands on what was gathered when it has grown large.
    void flushIfFull()
    {
        if (m_buffer.size() >= pieceSize)
            flush();
    }
    void flush();

private:
    static constexpr size_t pieceSize = size_t(1) << 20;

    Sink m_sink;
    std::string m_buffer;
};
