#include "core/common/AnsiCodePage.h"

#include <algorithm>
#include <utility>

namespace {

AnsiCharacters makeWindows1252()
{
    // Characters of the bytes 0x80..0x9F; 0 where the code page leaves a byte undefined.
    constexpr std::array<char16_t, 32> upperControls = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
        0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
        0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    AnsiCharacters characters {};
    for (int byte = 0; byte < 256; ++byte)
        characters[size_t(byte)] = char16_t(byte);
    for (int i = 0; i < int(upperControls.size()); ++i) {
        if (upperControls[size_t(i)])
            characters[size_t(0x80 + i)] = upperControls[size_t(i)];
    }
    return characters;
}

// The code page in use, and its upper half sorted by character for the way back.
struct CodePage
{
    explicit CodePage(const AnsiCharacters& given)
        : characters(given)
    {
        for (int byte = 0x80; byte < 256; ++byte)
            bytesByCharacter[size_t(byte - 0x80)] = { characters[size_t(byte)], uchar(byte) };
        std::sort(bytesByCharacter.begin(), bytesByCharacter.end());
    }

    AnsiCharacters characters;
    std::array<std::pair<char16_t, uchar>, 128> bytesByCharacter;
};

CodePage& codePage()
{
    static CodePage page(windows1252Characters());
    return page;
}

// The byte of a code point, or -1 when the code page has none.
int byteOf(char32_t codePoint)
{
    if (codePoint < 0x80)
        return int(codePoint);
    if (codePoint > 0xFFFF)
        return -1;
    const auto& bytes = codePage().bytesByCharacter;
    const auto found = std::lower_bound(bytes.begin(), bytes.end(), std::pair(char16_t(codePoint), uchar(0)));
    return found != bytes.end() && found->first == codePoint ? found->second : -1;
}

char replacementOf(char32_t codePoint)
{
    const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
    const char16_t base = decomposed.isEmpty() ? 0 : decomposed.front().unicode();
    return (base != 0 && base < 0x80) ? char(base) : '?';
}

// Below the combining accents (U+0300), every text is already in composed form.
bool composedAsItStands(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
}

}

const AnsiCharacters& windows1252Characters()
{
    static const AnsiCharacters characters = makeWindows1252();
    return characters;
}

void useAnsiCodePage(const AnsiCharacters& characters) { codePage() = CodePage(characters); }

char16_t ansiCharacter(uchar byte) { return codePage().characters[byte]; }

qsizetype toAnsiInto(QStringView given, char* bytes, qsizetype limit, bool* cut)
{
    if (cut)
        *cut = false;
    // Most texts of a list are ASCII and fit, which the code page holds as they are. (Cut short, the last
    // letter kept could still take an accent from behind the cut, so such a text goes the long way.)
    if (given.size() <= limit && copyLeadingAscii(given, bytes) == given.size())
        return given.size();
    // A letter written with a separate combining accent is one character the code page may hold.
    QString composed;
    const QStringView text = composedAsItStands(given)
        ? given
        : (composed = given.toString().normalized(QString::NormalizationForm_C));
    qsizetype written = 0;
    qsizetype i = 0;
    for (; i < text.size() && written < limit; ++i) {
        if (text[i].unicode() < 0x80) {
            bytes[written++] = char(text[i].unicode());
            continue;
        }
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate()) {
            bytes[written++] = '?';
            continue;
        }
        const int byte = byteOf(codePoint);
        bytes[written++] = byte >= 0 ? char(byte) : replacementOf(codePoint);
    }
    if (cut)
        *cut = i < text.size();
    return written;
}

bool holdsAnsi(QStringView text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 || byteOf(c.unicode()) >= 0; });
}

QByteArray toAnsi(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(toAnsiInto(text, bytes.data(), bytes.size()));
    return bytes;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString text;
    fromAnsiInto(bytes, text);
    return text;
}

void fromAnsiInto(QByteArrayView bytes, QString& text)
{
    text.resize(bytes.size());
    QChar* out = text.data();
    const AnsiCharacters& characters = codePage().characters;
    for (const char byte : bytes)
        *out++ = QChar(characters[uchar(byte)]);
}

qsizetype copyLeadingAscii(QStringView text, char* bytes)
{
    qsizetype copied = 0;
    while (copied < text.size() && text[copied].unicode() < 0x80) {
        bytes[copied] = char(text[copied].unicode());
        ++copied;
    }
    return copied;
}
