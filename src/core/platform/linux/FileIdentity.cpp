/*
 * Answers from a fresh stat call each time which file a path leads to and how many names it has,
 * with no result kept between calls.
 */
#include "core/platform/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace {
std::optional<struct stat> statusOf(const QString& path)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link gives the identity of its target, and a link to
    // nothing gives none.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    const std::optional<struct stat> info = statusOf(path);
    if (!info)
        return std::nullopt;
    return FileIdentity { quint64(info->st_dev), quint64(info->st_ino) };
}

std::optional<quint64> fileNameCount(const QString& path)
{
    const std::optional<struct stat> info = statusOf(path);
    if (!info)
        return std::nullopt;
    return quint64(info->st_nlink);
}

Qt::CaseSensitivity fileNameCase() { return Qt::CaseSensitive; }
