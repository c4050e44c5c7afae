#include "support/CompoundFileImage.h"

#include <QtEndian>
#include <algorithm>

namespace {
constexpr quint32 fatSectorMark = 0xFFFFFFFD;
constexpr quint32 difatSectorMark = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr quint32 headerFatSectors = 109;
constexpr qint64 miniSectorSize = 64;
constexpr qint64 miniStreamCutoff = 4096;
constexpr qint64 entrySize = 128;

quint32 unitsFor(qint64 bytes, qint64 unit) { return quint32((bytes + unit - 1) / unit); }

struct Links
{
    quint32 left = noStream;
    quint32 right = noStream;
    quint32 child = noStream;
};

// Links the entries first..last - 1 into a balanced tree; gives its top.
quint32 balancedTree(QList<Links>& links, quint32 first, quint32 last)
{
    if (first >= last)
        return noStream;
    const quint32 middle = first + (last - first) / 2;
    links[middle].left = balancedTree(links, first, middle);
    links[middle].right = balancedTree(links, middle + 1, last);
    return middle;
}

// Marks the sectors as one chain in the table.
void link(QList<quint32>& table, const QList<quint32>& sectors)
{
    for (qsizetype k = 0; k < sectors.size(); ++k)
        table[sectors[k]] = k + 1 < sectors.size() ? sectors[k + 1] : CompoundFileImage::endOfChain;
}
}

CompoundFileImage::CompoundFileImage(const QList<Entry>& entries, const Layout& layout)
    : m_sectorSize(layout.version == 4 ? 4096 : 512)
{
    const qint64 perSector = m_sectorSize / 4;

    // The small streams one after another in the mini stream, each in whole mini sectors.
    QByteArray miniStream;
    QList<quint32> miniFat;
    QList<qsizetype> large;
    m_firstSectors.fill(endOfChain, entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray& bytes = entries[i].bytes;
        if (entries[i].storage || bytes.isEmpty())
            continue;
        if (bytes.size() >= miniStreamCutoff) {
            large.append(i);
            continue;
        }
        QList<quint32> chain;
        for (quint32 k = 0; k < unitsFor(bytes.size(), miniSectorSize); ++k)
            chain.append(quint32(miniStream.size() / miniSectorSize) + k);
        m_firstSectors[i] = chain.first();
        miniFat.resize(chain.last() + 1);
        link(miniFat, chain);
        miniStream += bytes;
        miniStream.append(unitsFor(bytes.size(), miniSectorSize) * miniSectorSize - bytes.size(), '\0');
    }

    const quint32 directorySectors = unitsFor((entries.size() + 1) * entrySize, m_sectorSize);
    const quint32 miniFatSectors = unitsFor(miniFat.size() * 4, m_sectorSize);
    const quint32 miniStreamSectors = unitsFor(miniStream.size(), m_sectorSize);
    quint32 largeSectors = 0;
    for (const qsizetype i : large)
        largeSectors += unitsFor(entries[i].bytes.size(), m_sectorSize);
    quint32 difatSectors = 0;
    for (m_fatSectors = layout.minimumFatSectors;; ++m_fatSectors) {
        difatSectors
            = m_fatSectors > headerFatSectors ? unitsFor(m_fatSectors - headerFatSectors, perSector - 1) : 0;
        const quint32 total = m_fatSectors + difatSectors + directorySectors + miniFatSectors
            + miniStreamSectors + largeSectors;
        if (total <= m_fatSectors * perSector)
            break;
    }

    QList<quint32> fat(m_fatSectors * perSector, freeSector);
    quint32 next = 0;
    const auto take = [&](quint32 count) {
        QList<quint32> sectors;
        for (quint32 k = 0; k < count; ++k)
            sectors.append(next++);
        return sectors;
    };
    for (const quint32 sector : take(m_fatSectors))
        fat[sector] = fatSectorMark;
    for (const quint32 sector : take(difatSectors))
        fat[sector] = difatSectorMark;
    const auto chainOf = [&](quint32 count) {
        const QList<quint32> sectors = take(count);
        link(fat, sectors);
        return sectors.isEmpty() ? endOfChain : sectors.first();
    };
    m_directorySector = chainOf(directorySectors);
    m_miniFatSector = chainOf(miniFatSectors);
    const quint32 miniStreamStart = chainOf(miniStreamSectors);
    QList<QList<quint32>> largeChains(large.size());
    if (layout.interleaved) {
        for (bool more = true; more;) {
            more = false;
            for (qsizetype j = 0; j < large.size(); ++j) {
                if (largeChains[j].size()
                    < qsizetype(unitsFor(entries[large[j]].bytes.size(), m_sectorSize))) {
                    largeChains[j].append(next++);
                    more = true;
                }
            }
        }
    } else {
        for (qsizetype j = 0; j < large.size(); ++j)
            largeChains[j] = take(unitsFor(entries[large[j]].bytes.size(), m_sectorSize));
    }
    for (qsizetype j = 0; j < large.size(); ++j) {
        link(fat, largeChains[j]);
        m_firstSectors[large[j]] = largeChains[j].first();
    }

    bytes = QByteArray(sectorOffset(next), '\0');
    bytes.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    setU16(0x18, 0x003E);
    setU16(0x1A, quint16(layout.version));
    setU16(0x1C, 0xFFFE);
    setU16(0x1E, layout.version == 4 ? 12 : 9);
    setU16(0x20, 6);
    setU32(0x28, layout.version == 4 ? directorySectors : 0);
    setU32(0x2C, m_fatSectors);
    setU32(0x30, m_directorySector);
    setU32(0x38, quint32(miniStreamCutoff));
    setU32(0x3C, m_miniFatSector);
    setU32(0x40, miniFatSectors);
    setU32(0x44, difatSectors > 0 ? m_fatSectors : endOfChain);
    setU32(0x48, difatSectors);
    // The FAT's sectors: the first 109 in the header, the others in the DIFAT's sectors, each ending in the
    // next one's number.
    for (quint32 k = 0; k < headerFatSectors; ++k)
        setU32(0x4C + 4 * k, k < m_fatSectors ? k : freeSector);
    for (quint32 d = 0; d < difatSectors; ++d) {
        for (qint64 k = 0; k < perSector - 1; ++k) {
            const qint64 fatSector = headerFatSectors + d * (perSector - 1) + k;
            setU32(sectorOffset(difatSector(d)) + 4 * k,
                fatSector < m_fatSectors ? quint32(fatSector) : freeSector);
        }
        setU32(sectorOffset(difatSector(d)) + 4 * (perSector - 1),
            d + 1 < difatSectors ? difatSector(d + 1) : endOfChain);
    }
    for (qsizetype k = 0; k < fat.size(); ++k)
        setU32(sectorOffset(0) + 4 * k, fat[k]);
    for (qint64 k = 0; k < miniFatSectors * perSector; ++k)
        setMiniFatEntry(quint32(k), k < miniFat.size() ? miniFat[k] : freeSector);
    bytes.replace(sectorOffset(miniStreamStart), miniStream.size(), miniStream);
    for (qsizetype j = 0; j < large.size(); ++j) {
        const QByteArray& stream = entries[large[j]].bytes;
        for (qsizetype k = 0; k < largeChains[j].size(); ++k) {
            const QByteArray part = stream.mid(k * m_sectorSize, m_sectorSize);
            bytes.replace(sectorOffset(largeChains[j][k]), part.size(), part);
        }
    }

    QList<Links> links(directorySectors * (m_sectorSize / entrySize));
    links[0].child = balancedTree(links, 1, quint32(entries.size()) + 1);
    const auto writeEntry = [&](qsizetype id, const QString& name, quint8 type, quint32 start, quint64 size) {
        const qint64 at = directoryEntry(id);
        for (qsizetype k = 0; k < name.size(); ++k)
            setU16(at + 2 * k, name[k].unicode());
        setU16(at + 64, quint16((name.size() + 1) * 2));
        bytes[at + 66] = char(type);
        bytes[at + 67] = 1; // black
        setU32(at + 116, start);
        setU32(at + 120, quint32(size));
        setU32(at + 124, quint32(size >> 32));
    };
    writeEntry(0, QStringLiteral("Root Entry"), 5, miniStream.isEmpty() ? endOfChain : miniStreamStart,
        quint64(miniStream.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        writeEntry(i + 1, entries[i].name, entries[i].storage ? 1 : 2, m_firstSectors[i],
            quint64(entries[i].bytes.size()));
    for (qsizetype id = 0; id < links.size(); ++id) {
        setU32(directoryEntry(id) + 68, links[id].left);
        setU32(directoryEntry(id) + 72, links[id].right);
        setU32(directoryEntry(id) + 76, links[id].child);
    }
}

qint64 CompoundFileImage::directoryEntry(qsizetype id) const
{
    return sectorOffset(m_directorySector) + id * entrySize;
}

void CompoundFileImage::setU16(qint64 offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void CompoundFileImage::setU32(qint64 offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void CompoundFileImage::setFatEntry(quint32 sector, quint32 value)
{
    const qint64 perSector = m_sectorSize / 4;
    setU32(sectorOffset(quint32(sector / perSector)) + 4 * (sector % perSector), value);
}

void CompoundFileImage::setMiniFatEntry(quint32 miniSector, quint32 value)
{
    const qint64 perSector = m_sectorSize / 4;
    setU32(sectorOffset(m_miniFatSector + quint32(miniSector / perSector)) + 4 * (miniSector % perSector),
        value);
}
