/*
 * Opens a path read-only, admits regular files alone and reads them at explicit offsets. A refusal
 * travels inside the returned object as m_error, with the handle already closed and the size left
 * at 0.
 */
#include "core/platform/ReadableFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

ReadableFile ReadableFile::open(const QString& path)
{
    // Without waiting: a pipe or a device could keep the reader waiting for ever before it is refused.
    const int descriptor
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return ReadableFile(-1, 0, SystemError::last());
    ReadableFile file(descriptor, 0, std::nullopt);
    struct stat info
    {
    };
    if (::fstat(descriptor, &info) != 0)
        file.m_error = SystemError::last();
    else if (S_ISDIR(info.st_mode))
        file.m_error = SystemError::ofErrno(EISDIR);
    else if (!S_ISREG(info.st_mode))
        file.m_error = SystemError::notARegularFile();
    else
        file.m_size = info.st_size;
    if (file.m_error)
        file.close();
    return file;
}

qint64 ReadableFile::readAt(qint64 offset, char* out, qint64 count, std::optional<SystemError>& failure) const
{
    qint64 done = 0;
    while (done < count) {
        // pread leaves the descriptor's own position alone, so no call depends on where an earlier
        // one stopped.
        const ssize_t read = ::pread(int(m_handle), out + done, size_t(count - done), off_t(offset + done));
        // End of file is no failure, the count is just short: 10 bytes asked at offset 95 of a
        // 100-byte file give 5.
        if (read == 0)
            break;
        if (read < 0) {
            if (errno == EINTR)
                continue;
            failure = SystemError::last();
            return -1;
        }
        done += read;
    }
    return done;
}

void ReadableFile::close()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
    // A second close finds -1 and does nothing.
    m_handle = -1;
}
