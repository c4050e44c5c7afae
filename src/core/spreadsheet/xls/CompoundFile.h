#pragma once

#include "core/spreadsheet/xls/AllocationTable.h"
#include "core/spreadsheet/xls/CompoundDirectory.h"
#include "core/spreadsheet/xls/CompoundStream.h"

#include <QByteArray>
#include <QStringView>
#include <optional>

class WorkbookFile;

// A compound file (the container of an .xls workbook), version 3 (512-byte sectors) or 4 (4096-byte sectors):
// its header, its FAT found through the DIFAT, and the root storage of its directory. Damage throws
// CompoundFileDamage, never reads outside the file's bytes and allocates no more than their size allows.
class CompoundFile
{
public:
    // Throws CompoundFileDamage when the header, the FAT or the root storage's directory is damaged.
    explicit CompoundFile(QByteArray bytes);
    // The whole file read. Throws ZelvoraError when it cannot be read, else as above.
    static CompoundFile read(const WorkbookFile& file);

    // The stream of that name directly below the root storage, names compared without regard to case;
    // nothing when there is none. Throws CompoundFileDamage when its sectors or the mini stream's are
    // damaged.
    std::optional<CompoundStream> stream(QStringView name) const;

private:
    // A stream in sectors of the FAT.
    CompoundStream sectorStream(quint32 first, quint64 size) const;
    // A stream below the cutoff, in mini sectors of the mini stream.
    CompoundStream miniStream(quint32 first, quint64 size) const;
    // The bytes of whole sectors of the file, one after another.
    QByteArray sectorBytes(const std::vector<quint32>& sectors) const;
    const char* sector(quint32 number) const;
    qint64 sectorSize() const { return qint64(1) << m_sectorShift; }

    QByteArray m_bytes;
    int m_sectorShift = 0;
    // Those that begin within the file; the last may be cut short.
    quint32 m_sectorCount = 0;
    quint32 m_firstMiniFatSector = 0;
    AllocationTable m_fat;
    RootStorage m_root;
};
