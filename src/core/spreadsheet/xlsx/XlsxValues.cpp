#include "core/spreadsheet/xlsx/XlsxValues.h"

#include "core/spreadsheet/zip/XmlValues.h"

#include <algorithm>
#include <limits>

namespace {

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

std::string_view keptXlsxText(std::string_view utf8, bool preserveSpace)
{
    if (preserveSpace)
        return utf8;
    const std::string_view inner = trimmedXmlSpace(utf8);
    return inner.empty() ? utf8 : inner;
}

bool isPlainAsciiText(std::string_view kept)
{
    return std::all_of(kept.begin(), kept.end(), [](char byte) { return uchar(byte) < 0x80; })
        && kept.find("_x") == std::string_view::npos;
}

void appendXlsxText(QString& text, std::string_view utf8, bool preserveSpace)
{
    utf8 = keptXlsxText(utf8, preserveSpace);
    const QByteArrayView bytes(utf8.data(), qsizetype(utf8.size()));
    // Looked for in the bytes, where it is cheaper: an escape is ASCII, and no UTF-8 sequence holds ASCII.
    if (utf8.find("_x") != std::string_view::npos) {
        text += decodeXlsxEscapes(QString::fromUtf8(bytes));
        return;
    }
    // Most texts are ASCII, whose bytes are the code units; they are widened straight behind the text.
    const qsizetype before = text.size();
    text.resize(before + bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + before;
    for (const char byte : bytes) {
        if (uchar(byte) >= 0x80) {
            text.truncate(before);
            text += QString::fromUtf8(bytes);
            return;
        }
        *out++ = uchar(byte);
    }
}

QString decodeXlsxEscapes(const QString& text)
{
    if (!text.contains(u"_x"))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int unit = 0;
            for (qsizetype k = i + 2; k < i + 6 && unit >= 0; ++k) {
                const int digit = hexValue(text[k]);
                unit = digit < 0 ? -1 : unit * 16 + digit;
            }
            if (unit >= 0) {
                result += QChar(char16_t(unit));
                i += 6;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

std::optional<CellReference> parseCellReference(std::string_view text, const KnownRow& known)
{
    CellReference reference;
    size_t i = 0;
    for (; i < text.size() && i < 4; ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z')
            reference.column = reference.column * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            reference.column = reference.column * 26 + (c - 'a' + 1);
        else
            break;
    }
    if (i == 0)
        return std::nullopt;
    if (i == text.size())
        return reference;
    const std::string_view digits = text.substr(i);
    if (!known.digits.empty() && digits == known.digits) {
        reference.row = known.row;
        return reference;
    }
    const auto row = parseDecimalDigits(digits, std::numeric_limits<qint32>::max());
    if (!row || *row < 1)
        return std::nullopt;
    reference.row = qint32(*row);
    return reference;
}
