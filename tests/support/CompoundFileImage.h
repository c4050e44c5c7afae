#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A compound file written for the tests, its entries directly below the root storage in a balanced tree. It
// lays out, sector after sector: the FAT, the DIFAT, the directory, the mini FAT, the mini stream (the
// streams below 4096 bytes) and the other streams, and keeps where each lies, so that a test can damage one
// field of it.
class CompoundFileImage
{
public:
    struct Entry
    {
        QString name;
        QByteArray bytes;
        bool storage = false;
    };
    struct Layout
    {
        int version = 3;
        // More FAT sectors than the file needs (free entries), to make the DIFAT hold some.
        quint32 minimumFatSectors = 1;
        // The large streams' sectors taken in turn, one of each, so that none lies in one piece.
        bool interleaved = false;
    };

    static constexpr quint32 endOfChain = 0xFFFFFFFE;
    static constexpr quint32 freeSector = 0xFFFFFFFF;

    explicit CompoundFileImage(const QList<Entry>& entries, const Layout& layout);
    explicit CompoundFileImage(const QList<Entry>& entries)
        : CompoundFileImage(entries, Layout())
    {
    }

    QByteArray bytes;

    qint64 sectorSize() const { return m_sectorSize; }
    // The first sector (or mini sector) of entry i of those given.
    quint32 firstSector(qsizetype i) const { return m_firstSectors[i]; }
    quint32 directorySector() const { return m_directorySector; }
    quint32 difatSector(qsizetype i) const { return m_fatSectors + quint32(i); }
    // Where in bytes the directory entry lies: 0 the root's, i + 1 that of entry i of those given.
    qint64 directoryEntry(qsizetype id) const;
    qint64 sectorOffset(quint32 sector) const { return (qint64(sector) + 1) * m_sectorSize; }

    void setU16(qint64 offset, quint16 value);
    void setU32(qint64 offset, quint32 value);
    void setFatEntry(quint32 sector, quint32 value);
    void setMiniFatEntry(quint32 miniSector, quint32 value);

private:
    qint64 m_sectorSize;
    quint32 m_fatSectors = 0;
    quint32 m_directorySector = 0;
    quint32 m_miniFatSector = endOfChain;
    QList<quint32> m_firstSectors;
};
