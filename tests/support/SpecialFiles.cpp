#include "support/SpecialFiles.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

bool makePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool makeZeroDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
}
