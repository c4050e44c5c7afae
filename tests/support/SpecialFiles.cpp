#include "support/SpecialFiles.h"

#include <QFile>

#ifdef Q_OS_WIN
// Windows keeps its pipes and devices apart from the folders: none can stand at a path of a test's folder.
bool makePipe(const QString&) { return false; }

bool makeZeroDevice(const QString&) { return false; }
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>

bool makePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool makeZeroDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
}
#endif
