#include "core/platform/FileMoves.h"

#include "core/platform/linux/RenameWithoutReplacing.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The errors by which a file system says that it has no such call.
bool noAtomicRename(int error) { return error == EINVAL || error == ENOSYS; }
bool noHardLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }
}

int renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!noAtomicRename(errno))
        return errno;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (!noHardLinks(errno))
        return errno;
    // Neither: the name is taken with an empty file of our own first, which the rename then replaces.
    const int placeholder = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0)
        return errno;
    ::close(placeholder);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData());
        return error;
    }
    return 0;
}

std::optional<SystemError> moveWithoutReplacing(const QString& from, const QString& to)
{
    if (const int error = renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(to)))
        return SystemError::ofErrno(error);
    return std::nullopt;
}
