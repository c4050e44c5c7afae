#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <functional>
#include <memory>
#include <string_view>

// The document as UTF-8 bytes, gathered and handed on in large pieces: to the file being written, or to
// memory for a text that is returned whole. What is still gathered when the output is destroyed is dropped:
// flush() hands it on.
class DocumentOutput
{
public:
    using Sink = std::function<void(std::string_view bytes)>;

    explicit DocumentOutput(Sink sink);

    // Template text, already UTF-8.
    void literal(std::string_view bytes);
    // A value, escaped for XML character data.
    void value(QStringView text);
    // A value in the ANSI code page, such as a field of the debtor list, escaped the same way.
    void value(QByteArrayView ansi);
    // Hands on what was gathered once it has grown large.
    void flushIfFull()
    {
        if (m_used >= pieceSize)
            flush();
    }
    void flush();

private:
    static constexpr size_t pieceSize = size_t(1) << 20;

    // Room for size more bytes behind what was gathered.
    char* room(size_t size);

    Sink m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
    size_t m_used = 0;
};
