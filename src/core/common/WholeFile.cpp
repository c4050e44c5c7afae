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

enum class Publish { Replace, WithoutReplacing };

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw ZelvoraError(QStringLiteral("Unable to write to %1: %2").arg(path, reason));
}

[[noreturn]] void fail(const QString& path, int error) { fail(path, systemErrorReason(error)); }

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

// The errors by which a file system says that it has no such call.
bool noAtomicRename(int error) { return error == EINVAL || error == ENOSYS; }
bool noHardLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// Gives the finished temporary file the target's name without replacing anything: an atomic rename where the
// file system has one, else a second link to it. 0, EEXIST when a file of that name is there, or the error.
int publishWithoutReplacing(const QByteArray& temporary, const QByteArray& target)
{
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!noAtomicRename(errno))
        return errno;
    if (::link(temporary.constData(), target.constData()) == 0) {
        ::unlink(temporary.constData());
        return 0;
    }
    if (!noHardLinks(errno))
        return errno;
    // Neither: the name is taken with an empty file of our own first, which the rename then replaces.
    const int placeholder = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0)
        return errno;
    ::close(placeholder);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

// False when publishing without replacing found a file of that name.
bool writeWhole(const QString& path, const QByteArray& bytes, Publish publish)
{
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
    // A pipe or a device would be swapped for a file without anyone being asked.
    if (exists && !S_ISREG(existing.st_mode))
        fail(path, QStringLiteral("het is geen gewoon bestand"));
    if (exists && publish == Publish::WithoutReplacing)
        return false;
    // The owner's write bit decides for root too, who may write anything: a read-only file stays so.
    if (exists && !(existing.st_mode & S_IWUSR))
        fail(path, EACCES);
    // The folder may let the user replace a file that he may not write: that file stays.
    if (exists && ::faccessat(AT_FDCWD, encodedTarget.constData(), W_OK, AT_EACCESS) != 0)
        fail(path, errno);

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
    if (ok) {
        error = publish == Publish::Replace
            ? (::rename(temporary.constData(), encodedTarget.constData()) == 0 ? 0 : errno)
            : publishWithoutReplacing(temporary, encodedTarget);
        ok = error == 0;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        if (error == EEXIST && publish == Publish::WithoutReplacing)
            return false;
        fail(path, error);
    }
    return true;
}

}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    writeWhole(path, bytes, Publish::Replace);
}

bool writeNewFileWhole(const QString& path, const QByteArray& bytes)
{
    return writeWhole(path, bytes, Publish::WithoutReplacing);
}
