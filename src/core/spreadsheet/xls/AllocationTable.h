#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

// The FAT or the mini FAT of a compound file: for each sector (or mini sector) the next one of its chain.
class AllocationTable
{
public:
    // Sector numbers from firstMark on are marks (end of chain, free, a FAT or DIFAT sector), never sectors.
    static constexpr quint32 firstMark = 0xFFFFFFFA;
    static constexpr quint32 endOfChain = 0xFFFFFFFE;

    AllocationTable() = default;
    // units: how many sectors exist (the file's, or the mini stream's); the table may list fewer or more.
    AllocationTable(std::vector<quint32> next, quint32 units);

    // The first count sectors of the chain that starts at first. Throws CompoundFileDamage when the chain
    // runs out before, loops or names a sector that does not exist.
    std::vector<quint32> chain(quint32 first, quint32 count) const;
    // The chain up to its end mark, for what no field gives a size (the directory, the mini FAT).
    std::vector<quint32> chainToEnd(quint32 first) const;

private:
    std::vector<quint32> walk(quint32 first, std::optional<quint32> count) const;

    std::vector<quint32> m_next;
    quint32 m_units = 0;
};
