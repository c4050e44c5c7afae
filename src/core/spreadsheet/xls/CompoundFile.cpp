#include "core/spreadsheet/xls/CompoundFile.h"

#include "core/spreadsheet/WorkbookFile.h"
#include "core/spreadsheet/xls/CompoundFileDamage.h"

#include <QtEndian>
#include <algorithm>

namespace {
constexpr qsizetype headerSize = 512;
constexpr quint32 headerFatSectors = 109;
// Streams below it lie in the mini stream.
constexpr quint64 miniStreamCutoff = 4096;
constexpr int miniSectorShift = 6;

// The header's fields, by their offsets.
namespace Field {
    constexpr qsizetype version = 0x1A;
    constexpr qsizetype byteOrder = 0x1C;
    constexpr qsizetype sectorShift = 0x1E;
    constexpr qsizetype miniSectorShift = 0x20;
    constexpr qsizetype fatSectors = 0x2C;
    constexpr qsizetype firstDirectorySector = 0x30;
    constexpr qsizetype miniStreamCutoff = 0x38;
    constexpr qsizetype firstMiniFatSector = 0x3C;
    constexpr qsizetype firstDifatSector = 0x44;
    constexpr qsizetype difat = 0x4C;
}

quint16 u16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 u32(const char* at) { return qFromLittleEndian<quint32>(at); }

std::vector<quint32> entries(const char* bytes, qsizetype count)
{
    std::vector<quint32> values(size_t(count), 0);
    // An empty vector may have no storage, and copying to none is undefined even for no bytes.
    if (count > 0)
        qFromLittleEndian<quint32>(bytes, count, values.data());
    return values;
}

template <typename T> T unitsFor(quint64 size, int shift)
{
    return T((size + (quint64(1) << shift) - 1) >> shift);
}
}

CompoundFile::CompoundFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const char* header = m_bytes.constData();
    if (m_bytes.size() < headerSize || QByteArrayView(header, 8) != "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
        throw CompoundFileDamage("no compound file header");
    const quint16 version = u16(header + Field::version);
    m_sectorShift = u16(header + Field::sectorShift);
    if (!(version == 3 && m_sectorShift == 9) && !(version == 4 && m_sectorShift == 12))
        throw CompoundFileDamage("a version or sector size out of range");
    if (u16(header + Field::byteOrder) != 0xFFFE)
        throw CompoundFileDamage("a byte order out of range");
    if (u16(header + Field::miniSectorShift) != miniSectorShift
        || u32(header + Field::miniStreamCutoff) != miniStreamCutoff)
        throw CompoundFileDamage("a mini sector size or cutoff out of range");
    // The header fills sector -1.
    const qint64 afterHeader = std::max<qint64>(m_bytes.size() - sectorSize(), 0);
    m_sectorCount
        = quint32(std::min<qint64>(unitsFor<qint64>(afterHeader, m_sectorShift), AllocationTable::firstMark));

    // The FAT's sectors: the first 109 named in the header, the others in the DIFAT's chain of sectors.
    const quint32 fatSectorCount = u32(header + Field::fatSectors);
    if (fatSectorCount > m_sectorCount)
        throw CompoundFileDamage("more FAT sectors than the file holds");
    std::vector<quint32> fatSectors
        = entries(header + Field::difat, std::min(fatSectorCount, headerFatSectors));
    fatSectors.reserve(fatSectorCount);
    const qsizetype perSector = sectorSize() / 4;
    std::vector<bool> difatSeen;
    for (quint32 difat = u32(header + Field::firstDifatSector); fatSectors.size() < fatSectorCount;) {
        if (difat >= AllocationTable::firstMark)
            throw CompoundFileDamage("a DIFAT that ends early");
        const char* names = sector(difat);
        difatSeen.resize(m_sectorCount);
        if (difatSeen[difat])
            throw CompoundFileDamage("a DIFAT that loops");
        difatSeen[difat] = true;
        // Each DIFAT sector ends in the next one's number.
        const std::vector<quint32> more = entries(
            names, std::min<qsizetype>(perSector - 1, qsizetype(fatSectorCount - fatSectors.size())));
        fatSectors.insert(fatSectors.end(), more.begin(), more.end());
        difat = u32(names + (perSector - 1) * 4);
    }
    std::vector<quint32> fat(fatSectors.size() * size_t(perSector));
    for (size_t k = 0; k < fatSectors.size(); ++k)
        qFromLittleEndian<quint32>(sector(fatSectors[k]), perSector, fat.data() + k * size_t(perSector));
    m_fat = AllocationTable(std::move(fat), m_sectorCount);

    m_root = readRootStorage(
        sectorBytes(m_fat.chainToEnd(u32(header + Field::firstDirectorySector))), version == 4);
    m_firstMiniFatSector = u32(header + Field::firstMiniFatSector);
}

CompoundFile CompoundFile::read(const WorkbookFile& file)
{
    QByteArray bytes(file.size(), Qt::Uninitialized);
    bytes.truncate(file.readAt(0, bytes.data(), bytes.size()));
    return CompoundFile(std::move(bytes));
}

std::optional<CompoundStream> CompoundFile::stream(QStringView name) const
{
    const auto found = std::find_if(
        m_root.children.begin(), m_root.children.end(), [&](const CompoundEntry& entry) {
            return entry.type == CompoundEntry::Stream && entry.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    if (found == m_root.children.end())
        return std::nullopt;
    if (found->size < miniStreamCutoff)
        return miniStream(found->start, found->size);
    return sectorStream(found->start, found->size);
}

CompoundStream CompoundFile::sectorStream(quint32 first, quint64 size) const
{
    if (size > quint64(m_bytes.size()))
        throw CompoundFileDamage("a stream larger than the file");
    std::vector<CompoundStream::Run> runs;
    qint64 left = qint64(size);
    for (const quint32 number : m_fat.chain(first, unitsFor<quint32>(size, m_sectorShift))) {
        const CompoundStream::Run run { (qint64(number) + 1) << m_sectorShift, std::min(left, sectorSize()) };
        // Only the file's last sector may be cut short, and only behind the stream's end.
        if (run.fileOffset + run.length > m_bytes.size())
            throw CompoundFileDamage("a stream that runs past the end of the file");
        runs.push_back(run);
        left -= run.length;
    }
    return CompoundStream(m_bytes, runs);
}

CompoundStream CompoundFile::miniStream(quint32 first, quint64 size) const
{
    // The mini stream is the root entry's stream; the mini FAT has a chain of sectors of its own.
    const CompoundStream container = sectorStream(m_root.root.start, m_root.root.size);
    const QByteArray miniFat = sectorBytes(m_fat.chainToEnd(m_firstMiniFatSector));
    const AllocationTable table(entries(miniFat.constData(), miniFat.size() / 4),
        unitsFor<quint32>(quint64(container.size()), miniSectorShift));
    std::vector<CompoundStream::Run> runs;
    qint64 left = qint64(size);
    for (const quint32 number : table.chain(first, unitsFor<quint32>(size, miniSectorShift))) {
        const qint64 position = qint64(number) << miniSectorShift;
        const qint64 length = std::min(left, qint64(1) << miniSectorShift);
        if (position + length > container.size())
            throw CompoundFileDamage("a stream that runs past the end of the mini stream");
        container.appendRuns(position, length, runs);
        left -= length;
    }
    return CompoundStream(m_bytes, runs);
}

QByteArray CompoundFile::sectorBytes(const std::vector<quint32>& sectors) const
{
    QByteArray bytes;
    bytes.reserve(qsizetype(sectors.size()) * sectorSize());
    for (const quint32 number : sectors)
        bytes.append(sector(number), sectorSize());
    return bytes;
}

const char* CompoundFile::sector(quint32 number) const
{
    const qint64 offset = (qint64(number) + 1) << m_sectorShift;
    if (number >= m_sectorCount || offset + sectorSize() > m_bytes.size())
        throw CompoundFileDamage("a sector beyond the file");
    return m_bytes.constData() + offset;
}
