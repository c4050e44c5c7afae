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

bool writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= size_t(written);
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

}

WholeFileWriter::WholeFileWriter(const QString& path)
    : m_path(path)
{
    const QFileInfo info(path);
    const QString target
        = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    m_target = QFile::encodeName(target);
    m_fd = createTemporary(QFileInfo(target).absolutePath(), m_temporary);
    if (m_fd < 0)
        m_error = errno;
}

WholeFileWriter::~WholeFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

void WholeFileWriter::write(std::string_view bytes)
{
    if (m_error != 0)
        return;
    if (!writeAll(m_fd, bytes))
        m_error = errno;
}

void WholeFileWriter::publishReplacing() { publish(Publish::Replace); }

bool WholeFileWriter::publishNew() { return publish(Publish::WithoutReplacing); }

// False when publishing without replacing found a file of that name.
bool WholeFileWriter::publish(Publish publish)
{
    struct stat existing
    {
    };
    const bool exists = ::stat(m_target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        fail(m_path, errno);
    if (exists && S_ISDIR(existing.st_mode))
        fail(m_path, EISDIR);
    // A pipe or a device would be swapped for a file without anyone being asked.
    if (exists && !S_ISREG(existing.st_mode))
        fail(m_path, notARegularFileReason());
    if (exists && publish == Publish::WithoutReplacing)
        return false;
    // The owner's write bit decides for root too, who may write anything: a read-only file stays so.
    if (exists && !(existing.st_mode & S_IWUSR))
        fail(m_path, EACCES);
    // The folder may let the user replace a file that he may not write: that file stays.
    if (exists && ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        fail(m_path, errno);
    if (m_error != 0)
        fail(m_path, m_error);

    const bool written = (!exists || ::fchmod(m_fd, existing.st_mode & 07777) == 0) && ::fsync(m_fd) == 0;
    int error = written ? 0 : errno;
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    if (error == 0) {
        error = publish == Publish::Replace
            ? (::rename(m_temporary.constData(), m_target.constData()) == 0 ? 0 : errno)
            : publishWithoutReplacing(m_temporary, m_target);
    }
    if (error == EEXIST && publish == Publish::WithoutReplacing)
        return false;
    if (error != 0)
        fail(m_path, error);
    m_temporary.clear(); // it is the target now
    return true;
}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    writer.publishReplacing();
}

bool writeNewFileWhole(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    return writer.publishNew();
}
