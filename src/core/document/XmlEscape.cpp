#include "core/document/XmlEscape.h"

namespace {

bool isForbiddenBmpCharacter(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

void appendUtf8(char32_t codePoint, std::string& utf8)
{
    if (codePoint < 0x80) {
        utf8 += char(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += char(0xC0 | (codePoint >> 6));
        utf8 += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8 += char(0xE0 | (codePoint >> 12));
        utf8 += char(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += char(0x80 | (codePoint & 0x3F));
    } else {
        utf8 += char(0xF0 | (codePoint >> 18));
        utf8 += char(0x80 | ((codePoint >> 12) & 0x3F));
        utf8 += char(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += char(0x80 | (codePoint & 0x3F));
    }
}

}

void appendXmlEscaped(QStringView value, std::string& utf8)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80) {
            if (c == u'&')
                utf8 += "&amp;";
            else if (c == u'<')
                utf8 += "&lt;";
            else if (c == u'>')
                utf8 += "&gt;";
            else if (!isForbiddenBmpCharacter(c))
                utf8 += char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            appendUtf8(QChar::surrogateToUcs4(c, value[++i].unicode()), utf8);
        } else if (!QChar::isSurrogate(c) && !isForbiddenBmpCharacter(c)) {
            appendUtf8(c, utf8);
        }
    }
}

QString XmlEscape(const QString& value)
{
    std::string utf8;
    appendXmlEscaped(value, utf8);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
