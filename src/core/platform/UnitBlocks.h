#pragma once

#include "core/platform/HugePages.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

// Runs of units kept one after another in large blocks, with none of the cost of an allocation of their own:
// many short texts are stored and freed at once. A run never goes over into the next block, so it is kept in
// one piece, and where it is stays valid while the blocks live.
template <typename Unit> class UnitBlocks
{
public:
    // A block fills a huge page.
    static constexpr qint64 blockUnits = qint64(HugePages::pageBytes / sizeof(Unit));

    // Room in the list of blocks for blocks of mostBytes in all, so that the list does not move while they
    // are added: another thread may then read what is kept while this one keeps more.
    void reserveBlocks(qint64 mostBytes)
    {
        m_blocks.reserve(size_t(mostBytes / (blockUnits * qint64(sizeof(Unit)))) + 2);
    }

    // Room for length (at most blockUnits) units; the place of the first. A block is never left full, so
    // that even no room at all (length 0) has a place inside one.
    qint64 reserve(qint64 length)
    {
        if (m_used + length >= blockUnits) {
            m_blocks.push_back(HugePages::makeArray<Unit>(size_t(blockUnits)));
            m_used = 0;
        }
        const qint64 place = qint64(m_blocks.size() - 1) * blockUnits + m_used;
        m_used += length;
        return place;
    }
    // A copy of length units (at most blockUnits) kept in the blocks; the place of the first.
    qint64 keep(const Unit* units, qint64 length)
    {
        const qint64 place = reserve(length);
        std::copy(units, units + length, at(place));
        return place;
    }
    // Gives back the room the last reserve took.
    void giveBack(qint64 length) { m_used -= length; }
    Unit* at(qint64 place) const { return m_blocks[size_t(place / blockUnits)].get() + place % blockUnits; }
    qint64 bytes() const { return qint64(m_blocks.size()) * blockUnits * qint64(sizeof(Unit)); }

private:
    std::vector<HugePages::Array<Unit>> m_blocks;
    // Of the last block. Changed with every run kept, so on a cache line apart from the list of blocks, which
    // a reader on another thread looks at for every run it reads.
    alignas(64) qint64 m_used = blockUnits;
};
