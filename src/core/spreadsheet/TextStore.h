#pragma once

#include "core/platform/UnitBlocks.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string_view>

// Cell texts kept one after another in large blocks, with none of the cost of a string of their own: a byte
// a character for ASCII texts, as most of a list is, and two for the others. A text is found again by the
// reference that storing it gave.
class TextStore
{
public:
    TextStore() = default;
    // A store that another thread may read while this one adds, as long as it keeps at most mostBytes.
    explicit TextStore(qint64 mostBytes)
    {
        m_ascii.reserveBlocks(mostBytes);
        m_wide.reserveBlocks(mostBytes);
    }
    // text: at most maxTextLength code units.
    quint64 add(QStringView text);
    // The same for a text of ASCII bytes, kept as they are.
    quint64 addAscii(std::string_view ascii);
    // The text stored under reference into text, whose memory serves again; an empty one is not null.
    void textInto(quint64 reference, QString& text) const;
    // The text stored under reference as its bytes when it is kept as ASCII (an empty text is); otherwise
    // false. The bytes stay where they are while the store lives.
    bool asciiText(quint64 reference, QByteArrayView& text) const;
    // The memory the blocks take.
    qint64 bytes() const { return m_ascii.bytes() + m_wide.bytes(); }

private:
    UnitBlocks<char> m_ascii;
    UnitBlocks<char16_t> m_wide;
};
