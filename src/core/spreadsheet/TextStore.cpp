#include "core/spreadsheet/TextStore.h"

#include "core/common/AnsiCodePage.h"
#include "core/spreadsheet/SpreadsheetLimits.h"

#include <algorithm>

namespace {
// A reference holds the text's place in its upper bits, whether it is kept as ASCII in the next and its
// length in the lowest 15.
constexpr int lengthBits = 15;
constexpr quint64 asciiBit = quint64(1) << lengthBits;
static_assert(maxTextLength < (1 << lengthBits));
constexpr int placeShift = lengthBits + 1;
}

quint64 TextStore::add(QStringView text)
{
    Q_ASSERT(text.size() <= maxTextLength);
    if (text.isEmpty())
        return 0;
    const auto length = quint64(text.size());
    // Copied as ASCII while it is; a text that turns out not to be gives its room back and is kept wide.
    const qint64 asciiPlace = m_ascii.reserve(text.size());
    if (copyLeadingAscii(text, m_ascii.at(asciiPlace)) == text.size())
        return quint64(asciiPlace) << placeShift | asciiBit | length;
    m_ascii.giveBack(text.size());
    const qint64 place = m_wide.keep(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    return quint64(place) << placeShift | length;
}

quint64 TextStore::addAscii(std::string_view ascii)
{
    Q_ASSERT(ascii.size() <= size_t(maxTextLength));
    if (ascii.empty())
        return 0;
    const qint64 place = m_ascii.keep(ascii.data(), qint64(ascii.size()));
    return quint64(place) << placeShift | asciiBit | quint64(ascii.size());
}

void TextStore::textInto(quint64 reference, QString& text) const
{
    const auto length = qsizetype(reference & (asciiBit - 1));
    if (length == 0) {
        text = QStringLiteral("");
        return;
    }
    const auto place = qint64(reference >> placeShift);
    text.resize(length);
    const auto out = reinterpret_cast<char16_t*>(text.data());
    if (reference & asciiBit) {
        const char* ascii = m_ascii.at(place);
        std::copy(ascii, ascii + length, out);
    } else {
        const char16_t* wide = m_wide.at(place);
        std::copy(wide, wide + length, out);
    }
}

bool TextStore::asciiText(quint64 reference, QByteArrayView& text) const
{
    const auto length = qsizetype(reference & (asciiBit - 1));
    if (length == 0) {
        text = QByteArrayView("");
        return true;
    }
    if (!(reference & asciiBit))
        return false;
    text = QByteArrayView(m_ascii.at(qint64(reference >> placeShift)), length);
    return true;
}
