#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

// A directory entry of a compound file, as far as the reader needs it.
struct CompoundEntry
{
    enum Type : quint8 { Storage = 1, Stream = 2, Root = 5 };

    QString name;
    quint8 type = 0;
    // A stream's first sector and size; the root's are those of the mini stream.
    quint32 start = 0;
    quint64 size = 0;
};

// The root storage and the entries directly below it, which its child and their siblings (a red-black tree)
// reach.
struct RootStorage
{
    CompoundEntry root;
    std::vector<CompoundEntry> children;
};

// Reads the root storage from the directory's sectors, in order. fullSizes: the stream sizes have 64 bits
// (version 4); version 3 writers left the upper 32 unset. Throws CompoundFileDamage when the root is missing
// or not marked as such, when a link leads outside the directory or to an entry reached before, or when an
// entry reached has no name, a name of a length out of range or is neither a stream nor a storage.
RootStorage readRootStorage(QByteArrayView directory, bool fullSizes);
