#include "core/platform/FileNames.h"

#include <QDir>
#include <algorithm>

// Every name the system gives is UTF-16, which a text holds as it is.
bool isFaithfulFileName(const QString&) { return true; }

QByteArray libraryFileName(const QString& path) { return QDir::toNativeSeparators(path).toUtf8(); }

bool hasDrive(const QString& path)
{
    const auto isSeparator = [](QChar c) { return c == u'/' || c == u'\\'; };
    const bool driveLetter = path.size() >= 2 && path[1] == u':'
        && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    return driveLetter || (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]));
}

qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}
