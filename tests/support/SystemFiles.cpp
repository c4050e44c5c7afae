#include "support/SystemFiles.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
std::wstring wide(const QString& path) { return path.toStdWString(); }
}

bool makeHardLink(const QString& existing, const QString& newName)
{
    return CreateHardLinkW(wide(newName).c_str(), wide(existing).c_str(), nullptr);
}

void markFile(const QString& path)
{
    SetFileAttributesW(wide(path).c_str(), GetFileAttributesW(wide(path).c_str()) | FILE_ATTRIBUTE_HIDDEN);
}

bool isMarked(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}
#else
#include <sys/stat.h>
#include <unistd.h>

bool makeHardLink(const QString& existing, const QString& newName)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
}

void markFile(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0640); }

bool isMarked(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 07777) == 0640;
}
#endif
