#include "core/document/XmlEscape.h"

#include "core/common/AnsiCodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

bool isForbiddenBmpCharacter(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

char* writeUtf8(char32_t codePoint, char* out)
{
    if (codePoint < 0x80) {
        *out++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = char(0xC0 | (codePoint >> 6));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | (codePoint >> 12));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = char(0xF0 | (codePoint >> 18));
        *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    }
    return out;
}

char* writeLiteral(std::string_view text, char* out) { return std::copy(text.begin(), text.end(), out); }

}

char* writeXmlEscaped(QStringView value, char* out)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80) {
            if (c == u'&')
                out = writeLiteral("&amp;", out);
            else if (c == u'<')
                out = writeLiteral("&lt;", out);
            else if (c == u'>')
                out = writeLiteral("&gt;", out);
            else if (!isForbiddenBmpCharacter(c))
                *out++ = char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            out = writeUtf8(QChar::surrogateToUcs4(c, value[++i].unicode()), out);
        } else if (!QChar::isSurrogate(c) && !isForbiddenBmpCharacter(c)) {
            out = writeUtf8(c, out);
        }
    }
    return out;
}

char* writeXmlEscaped(QByteArrayView ansi, char* out)
{
    struct Written
    {
        std::array<char, maxEscapedBytesPerUnit> bytes;
        quint8 size;
    };
    // What each byte becomes, worked out once from its character: every text of every row goes through here.
    static const std::array<Written, 256> writtenOf = [] {
        std::array<Written, 256> written {};
        for (int byte = 0; byte < 256; ++byte) {
            const QChar character(ansiCharacter(uchar(byte)));
            Written& entry = written[size_t(byte)];
            entry.size = quint8(
                writeXmlEscaped(QStringView(&character, 1), entry.bytes.data()) - entry.bytes.data());
        }
        return written;
    }();
    for (const char byte : ansi) {
        const Written& entry = writtenOf[uchar(byte)];
        // Copied whole, the size decides how much of it counts.
        std::memcpy(out, entry.bytes.data(), entry.bytes.size());
        out += entry.size;
    }
    return out;
}
