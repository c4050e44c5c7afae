#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Cell texts kept one after another in large blocks, with none of the cost of a string of their own: a byte
// a character for ASCII texts, as most of a list is, and two for the others. A text is found again by the
// reference that storing it gave.
class TextStore
{
public:
    // text: at most maxTextLength code units.
    quint64 add(QStringView text);
    // The text stored under reference into text, whose memory serves again; an empty one is not null.
    void textInto(quint64 reference, QString& text) const;
    // The memory the blocks take.
    qint64 bytes() const { return m_ascii.bytes() + m_wide.bytes(); }

private:
    // Blocks of one kind of unit; a text never runs over into the next block, so it is kept in one piece.
    template <typename Unit> class Blocks
    {
    public:
        // Room for length units; the place of the first.
        qint64 reserve(qint64 length);
        // Gives back the room the last reserve took.
        void giveBack(qint64 length) { m_used -= length; }
        Unit* at(qint64 place) const
        {
            return m_blocks[size_t(place / blockUnits)].get() + place % blockUnits;
        }
        qint64 bytes() const { return qint64(m_blocks.size()) * blockUnits * qint64(sizeof(Unit)); }

    private:
        static constexpr qint64 blockUnits = qint64(1) << 20;
        std::vector<std::unique_ptr<Unit[]>> m_blocks;
        qint64 m_used = blockUnits; // of the last block
    };

    Blocks<char> m_ascii;
    Blocks<char16_t> m_wide;
};
