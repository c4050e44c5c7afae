#include "core/spreadsheet/xls/AllocationTable.h"

#include "core/spreadsheet/xls/CompoundFileDamage.h"

#include <algorithm>

AllocationTable::AllocationTable(std::vector<quint32> next, quint32 units)
    : m_next(std::move(next))
    , m_units(units)
{
}

std::vector<quint32> AllocationTable::chain(quint32 first, quint32 count) const { return walk(first, count); }

std::vector<quint32> AllocationTable::chainToEnd(quint32 first) const { return walk(first, std::nullopt); }

std::vector<quint32> AllocationTable::walk(quint32 first, std::optional<quint32> count) const
{
    // A sector the table does not cover has no successor: it cannot be part of a chain.
    const quint32 usable = quint32(std::min<size_t>(m_units, m_next.size()));
    // A chain holds each sector once, so it is never longer than the sectors there are.
    if (count && *count > usable)
        throw CompoundFileDamage("a chain longer than the sectors there are");
    std::vector<bool> seen(usable);
    std::vector<quint32> sectors;
    for (quint32 at = first; count ? sectors.size() < *count : at != endOfChain; at = m_next[at]) {
        if (at >= firstMark)
            throw CompoundFileDamage("a chain that ends early");
        if (at >= usable)
            throw CompoundFileDamage("a sector that does not exist");
        if (seen[at])
            throw CompoundFileDamage("a chain that loops");
        seen[at] = true;
        sectors.push_back(at);
    }
    return sectors;
}
