#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Cell texts kept one after another in large blocks: two bytes a character and none of the cost of a string
// of its own. A text is found again by the reference that storing it gave.
class TextStore
{
public:
    // text: at most maxTextLength code units.
    quint64 add(QStringView text);
    // The text stored under reference into text, whose memory serves again; an empty one is not null.
    void textInto(quint64 reference, QString& text) const;
    // The memory the blocks take.
    qint64 bytes() const { return qint64(m_blocks.size()) * blockUnits * qint64(sizeof(char16_t)); }

private:
    static constexpr qint64 blockUnits = qint64(1) << 20;

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qint64 m_used = blockUnits; // of the last block
};
