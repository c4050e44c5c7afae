#include "Floor.h"

#include "core/common/ZelvoraError.h"
#include "core/spreadsheet/WorkbookFile.h"
#include "core/spreadsheet/xls/CompoundFile.h"

#include <QtEndian>
#include <algorithm>
#include <stdexcept>
#include <vector>

long long floorPassXls(const std::string& path)
{
    std::optional<CompoundStream> stream;
    try {
        stream = CompoundFile::read(WorkbookFile::open(QString::fromStdString(path))).stream(u"Workbook");
    } catch (const ZelvoraError& error) {
        throw std::runtime_error(error.what());
    }
    if (!stream)
        throw std::runtime_error(path + " has no workbook stream");

    // Record headers are four bytes: type and length, little-endian. The stream is read a block at a time, as
    // the reader does, and the records walked through it.
    std::vector<char> block(64 * 1024);
    long long records = 0;
    qint64 skip = 0; // what the last record still has beyond the blocks read
    char header[4];
    int headerBytes = 0;
    while (stream->remaining() > 0) {
        const qint64 size = std::min<qint64>(qint64(block.size()), stream->remaining());
        stream->read(block.data(), size);
        for (qint64 at = 0; at < size;) {
            if (skip > 0) {
                const qint64 step = std::min(skip, size - at);
                at += step;
                skip -= step;
                continue;
            }
            header[headerBytes++] = block[size_t(at++)];
            if (headerBytes == 4) {
                skip = qFromLittleEndian<quint16>(header + 2);
                headerBytes = 0;
                ++records;
            }
        }
    }
    return records;
}
