// libFuzzer target: the compound-file reader alone (header, DIFAT, FAT, directory, mini FAT and mini stream).
// A stream it finds must read the same bytes from any position it is moved to; anything else aborts.
#include "core/spreadsheet/xls/CompoundFile.h"
#include "core/spreadsheet/xls/CompoundFileDamage.h"

#include <cstdlib>

namespace {
QByteArray readFrom(CompoundStream& stream, qint64 position)
{
    if (!stream.seek(position))
        std::abort();
    QByteArray bytes(stream.remaining(), Qt::Uninitialized);
    // In pieces that do not fall on sector bounds.
    for (qint64 at = 0; at < bytes.size(); at += 1000)
        stream.read(bytes.data() + at, std::min<qint64>(1000, bytes.size() - at));
    return bytes;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const CompoundFile file(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (const QStringView name : { u"Workbook", u"Book", u"\x05SummaryInformation" }) {
            std::optional<CompoundStream> stream = file.stream(name);
            if (!stream)
                continue;
            const QByteArray whole = readFrom(*stream, 0);
            if (whole.size() != stream->size()
                || readFrom(*stream, whole.size() / 3) != whole.mid(whole.size() / 3))
                std::abort();
        }
    } catch (const CompoundFileDamage&) {
    }
    return 0;
}
