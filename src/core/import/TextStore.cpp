#include "core/import/TextStore.h"

#include "core/import/SpreadsheetLimits.h"

#include <algorithm>

namespace {
// A reference holds the text's place in its upper bits and its length in the lower 16.
constexpr int lengthBits = 16;
static_assert(maxTextLength < (1 << lengthBits));
}

quint64 TextStore::add(QStringView text)
{
    Q_ASSERT(text.size() <= maxTextLength);
    if (text.isEmpty())
        return 0;
    // A text never runs over into the next block, so that it can be handed out in one piece.
    if (m_used + text.size() > blockUnits) {
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(blockUnits)));
        m_used = 0;
    }
    const qint64 place = qint64(m_blocks.size() - 1) * blockUnits + m_used;
    std::copy(text.utf16(), text.utf16() + text.size(), m_blocks.back().get() + m_used);
    m_used += text.size();
    return quint64(place) << lengthBits | quint64(text.size());
}

void TextStore::textInto(quint64 reference, QString& text) const
{
    const qint64 place = qint64(reference >> lengthBits);
    const auto length = qsizetype(reference & ((1u << lengthBits) - 1));
    if (length == 0) {
        text = QStringLiteral("");
        return;
    }
    text.resize(length);
    const char16_t* block = m_blocks[size_t(place / blockUnits)].get();
    std::copy(block + place % blockUnits, block + place % blockUnits + length,
        reinterpret_cast<char16_t*>(text.data()));
}
