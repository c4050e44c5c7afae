#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What tells a file apart from every other on the machine, whatever name reaches it: device and inode on
// Linux, volume serial number and file index on Windows.
struct FileIdentity
{
    quint64 volume;
    quint64 file;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path names (through links); none when it cannot be reached.
std::optional<FileIdentity> fileIdentity(const QString& path);

// How many names the file path names has (hard links), reached through symbolic links; none when it cannot be
// reached.
std::optional<quint64> fileNameCount(const QString& path);

// How the file system compares names: Linux tells "Lijst.xlsx" and "lijst.xlsx" apart, Windows does not.
Qt::CaseSensitivity fileNameCase();
