#include "core/common/WholeFile.h"

#include "core/common/SystemErrorReason.h"
#include "core/common/ZelvoraError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& path, int error)
{
    throw ZelvoraError(QStringLiteral("Unable to write to %1: %2").arg(path, systemErrorReason(error)));
}

// Opens a new file beside the target; 0666 lets the umask decide the mode of a file that did not exist.
int createTemporary(const QString& folder, QByteArray& name)
{
    for (;;) {
        name = QFile::encodeName(folder) + "/.zelvora-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    // A symbolic link stays a link: its target is the file that gets replaced.
    const QFileInfo info(path);
    const QString target
        = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray encodedTarget = QFile::encodeName(target);

    struct stat existing
    {
    };
    const bool exists = ::stat(encodedTarget.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        fail(path, errno);
    if (exists && S_ISDIR(existing.st_mode))
        fail(path, EISDIR);
    // The owner's write bit decides, not access(): root may write anything, but a read-only file stays so.
    if (exists && !(existing.st_mode & S_IWUSR))
        fail(path, EACCES);

    QByteArray temporary;
    const int fd = createTemporary(QFileInfo(target).absolutePath(), temporary);
    if (fd < 0)
        fail(path, errno);

    bool ok
        = writeAll(fd, bytes) && (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.constData(), encodedTarget.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        fail(path, error);
    }
}
