#include "core/platform/windows/WindowsPath.h"

#include <QDir>
#include <QFileInfo>

namespace {
// MAX_PATH, less room for the terminating null.
constexpr qsizetype shortPathLimit = 259;
}

std::wstring nativePath(const QString& path)
{
    if (path.size() <= shortPathLimit)
        return QDir::toNativeSeparators(path).toStdWString();
    // The prefix turns off the system's own clean-up of the path, so it is given a clean absolute one.
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (absolute.startsWith(QLatin1String("\\\\")))
        return (QStringLiteral("\\\\?\\UNC\\") + absolute.mid(2)).toStdWString();
    return (QStringLiteral("\\\\?\\") + absolute).toStdWString();
}
