/*
 * Waits for an exclusive flock on the folder that contains path and gives it back on destruction,
 * so updates of different files in one folder also wait for each other.
 */
#include "core/platform/UpdateLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

UpdateLock::UpdateLock(const QString& path)
    : m_handle(::open(
        QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_handle >= 0) {
        while (::flock(int(m_handle), LOCK_EX) != 0 && errno == EINTR) { }
    }
}

UpdateLock::~UpdateLock()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
}
