#include "core/spreadsheet/xls/CompoundDirectory.h"

#include "core/spreadsheet/xls/CompoundFileDamage.h"

#include <QtEndian>

namespace {
constexpr qsizetype entrySize = 128;
constexpr quint32 noStream = 0xFFFFFFFF;
// The name: up to 32 UTF-16 code units with the closing null; its length in bytes, that null included.
constexpr quint16 maxNameBytes = 64;

struct Links
{
    quint32 left;
    quint32 right;
    quint32 child;
};

CompoundEntry readEntry(const char* bytes, bool fullSizes)
{
    const quint16 nameBytes = qFromLittleEndian<quint16>(bytes + 64);
    if (nameBytes % 2 != 0 || nameBytes > maxNameBytes)
        throw CompoundFileDamage("a directory entry's name length out of range");
    CompoundEntry entry;
    char16_t name[maxNameBytes / 2];
    qFromLittleEndian<char16_t>(bytes, nameBytes / 2, name);
    entry.name = QStringView(name, nameBytes / 2).toString();
    // Some writers count no closing null.
    if (const qsizetype end = entry.name.indexOf(QChar::Null); end >= 0)
        entry.name.truncate(end);
    if (entry.name.isEmpty())
        throw CompoundFileDamage("a directory entry without a name");
    entry.type = quint8(bytes[66]);
    entry.start = qFromLittleEndian<quint32>(bytes + 116);
    entry.size
        = fullSizes ? qFromLittleEndian<quint64>(bytes + 120) : qFromLittleEndian<quint32>(bytes + 120);
    return entry;
}

Links readLinks(const char* bytes)
{
    return { qFromLittleEndian<quint32>(bytes + 68), qFromLittleEndian<quint32>(bytes + 72),
        qFromLittleEndian<quint32>(bytes + 76) };
}
}

RootStorage readRootStorage(QByteArrayView directory, bool fullSizes)
{
    const qsizetype count = directory.size() / entrySize;
    if (count == 0)
        throw CompoundFileDamage("a directory without a root entry");
    const auto at = [&](quint32 id) { return directory.data() + qsizetype(id) * entrySize; };
    RootStorage storage;
    storage.root = readEntry(at(0), fullSizes);
    if (storage.root.type != CompoundEntry::Root)
        throw CompoundFileDamage("a first directory entry that is not the root");

    // Each entry is reached once at most: a link to one reached before would make the walk go round.
    std::vector<bool> reached(static_cast<size_t>(count));
    reached[0] = true;
    std::vector<quint32> pending { readLinks(at(0)).child };
    while (!pending.empty()) {
        const quint32 id = pending.back();
        pending.pop_back();
        if (id == noStream)
            continue;
        if (id >= count)
            throw CompoundFileDamage("a directory link beyond the directory");
        if (reached[id])
            throw CompoundFileDamage("a directory entry reached twice");
        reached[id] = true;
        CompoundEntry entry = readEntry(at(id), fullSizes);
        if (entry.type != CompoundEntry::Stream && entry.type != CompoundEntry::Storage)
            throw CompoundFileDamage("a directory entry that is neither a stream nor a storage");
        const Links links = readLinks(at(id));
        pending.push_back(links.right);
        pending.push_back(links.left);
        storage.children.push_back(std::move(entry));
    }
    return storage;
}
