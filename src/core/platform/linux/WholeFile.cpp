#include "core/platform/WholeFile.h"

#include "core/common/ZelvoraError.h"
#include "core/platform/SystemErrorReason.h"
#include "core/platform/TemporaryNames.h"
#include "core/platform/linux/RenameWithoutReplacing.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw ZelvoraError(QStringLiteral("Unable to write to %1: %2").arg(path, reason));
}

[[noreturn]] void fail(const QString& path, int error) { fail(path, systemErrorReason(error)); }

// The names of the temporary files being written, for a signal handler to remove: fixed places that it may
// read at any moment.
struct PendingName
{
    std::atomic<bool> used = false;
    std::array<char, PATH_MAX> path {};
};
std::array<PendingName, 16> pendingNames;

void rememberPending(const QByteArray& name)
{
    if (name.size() >= PATH_MAX)
        return;
    for (PendingName& pending : pendingNames) {
        if (pending.used.load())
            continue;
        std::memcpy(pending.path.data(), name.constData(), size_t(name.size()) + 1);
        pending.used.store(true);
        return;
    }
}

void forgetPending(const QByteArray& name)
{
    for (PendingName& pending : pendingNames) {
        if (pending.used.load() && name == pending.path.data()) {
            pending.used.store(false);
            return;
        }
    }
}

// The handler is reset to the default as it is called, so that raising the signal again ends the program as
// the signal would have.
extern "C" void removePendingAndEnd(int signal)
{
    for (PendingName& pending : pendingNames) {
        if (pending.used.load())
            ::unlink(pending.path.data());
    }
    ::raise(signal);
}

// A temporary file's name beside the target, after this process.
QByteArray temporaryName(const QByteArray& folder)
{
    return folder + '/' + QFile::encodeName(temporaryFileName());
}

// Removes the named temporary files that processes which no longer run left in folder (killed, or ended by a
// power cut), once they have not been written for an hour.
void removeLeftoversOfEndedRuns(const QByteArray& folder)
{
    const time_t now = ::time(nullptr);
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const std::optional<qint64> pid = temporaryFileWriter(QString::fromLatin1(entry->d_name));
        struct stat info
        {
        };
        if (pid && *pid != ::getpid() && ::kill(pid_t(*pid), 0) != 0 && errno == ESRCH
            && ::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && now - info.st_mtime > leftoverAgeSeconds)
            ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

// Opens a new file beside the target, named; 0666 lets the umask decide the mode of a file that did not
// exist.
int createNamedTemporary(const QByteArray& folder, QByteArray& name)
{
    for (;;) {
        name = temporaryName(folder);
        rememberPending(name);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        const int error = errno;
        forgetPending(name);
        name.clear();
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
}

// The errors by which the kernel or the file system says it has no unnamed files.
bool noUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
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

// The path under which the kernel names an open file, for linkat.
QByteArray openFilePath(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// The extended attributes of the target (its ACL among them) given to the file that replaces it. Those that
// only privileged processes may set (security., trusted.) are let go where this process may not.
int copyExtendedAttributes(const QByteArray& target, int fd)
{
    const ssize_t listSize = ::listxattr(target.constData(), nullptr, 0);
    if (listSize <= 0)
        return listSize < 0 && errno != ENOTSUP ? errno : 0;
    std::vector<char> names(static_cast<size_t>(listSize));
    const ssize_t namesSize = ::listxattr(target.constData(), names.data(), names.size());
    if (namesSize < 0)
        return errno;
    for (const char* name = names.data(); name < names.data() + namesSize; name += std::strlen(name) + 1) {
        const ssize_t valueSize = ::getxattr(target.constData(), name, nullptr, 0);
        if (valueSize < 0)
            return errno;
        std::vector<char> value(static_cast<size_t>(valueSize));
        if (::getxattr(target.constData(), name, value.data(), value.size()) < 0)
            return errno;
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0) {
            const bool privileged
                = std::strncmp(name, "security.", 9) == 0 || std::strncmp(name, "trusted.", 8) == 0;
            // A label the system's policy gives the new file itself is no loss.
            if (!(privileged && (errno == EPERM || errno == EACCES || errno == ENOTSUP)))
                return errno;
        }
    }
    return 0;
}

// What the target is besides its bytes, given to the file that replaces it: extended attributes, owner and
// group where the process may set them, mode last (a change of owner clears set-user-ID bits).
int takeOverWhatIsTheTargets(const QByteArray& target, const struct stat& existing, int fd)
{
    if (const int error = copyExtendedAttributes(target, fd))
        return error;
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        if (errno != EPERM)
            return errno;
        // Not the owner's to give: the group still is, where the process belongs to it.
        if (::fchown(fd, uid_t(-1), existing.st_gid) != 0 && errno != EPERM)
            return errno;
    }
    return ::fchmod(fd, existing.st_mode & 07777) == 0 ? 0 : errno;
}

}

struct WholeFileWriter::State
{
    enum class Publish { Replace, WithoutReplacing };
    bool publish(Publish publish);
    // Gives the unnamed temporary file a name of its own beside the target.
    int nameTemporary();
    void forgetTemporaryName();

    QString m_path;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary; // the temporary file's name; empty while it has none
    int m_fd = -1;
    int m_error = 0; // the first failure while creating or writing the temporary file
};

WholeFileWriter::WholeFileWriter(const QString& path, Temporary temporary)
    : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.m_path = path;
    const QFileInfo info(path);
    const QString target
        = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    state.m_target = QFile::encodeName(target);
    state.m_folder = QFile::encodeName(QFileInfo(target).absolutePath());
    // An unnamed file is given its name by linkat through /proc.
    if (temporary == Temporary::Unnamed && ::access("/proc/self/fd", X_OK) == 0) {
        state.m_fd = ::open(state.m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (state.m_fd >= 0 || !noUnnamedFiles(errno)) {
            state.m_error = state.m_fd < 0 ? errno : 0;
            return;
        }
    }
    removeLeftoversOfEndedRuns(state.m_folder);
    state.m_fd = createNamedTemporary(state.m_folder, state.m_temporary);
    if (state.m_fd < 0)
        state.m_error = errno;
}

WholeFileWriter::~WholeFileWriter()
{
    if (m_state->m_fd >= 0)
        ::close(m_state->m_fd);
    if (!m_state->m_temporary.isEmpty())
        ::unlink(m_state->m_temporary.constData());
    m_state->forgetTemporaryName();
}

void WholeFileWriter::State::forgetTemporaryName()
{
    if (!m_temporary.isEmpty())
        forgetPending(m_temporary);
}

void WholeFileWriter::write(std::string_view bytes)
{
    if (m_state->m_error != 0)
        return;
    if (!writeAll(m_state->m_fd, bytes))
        m_state->m_error = errno;
}

void WholeFileWriter::publishReplacing() { m_state->publish(State::Publish::Replace); }

bool WholeFileWriter::publishNew() { return m_state->publish(State::Publish::WithoutReplacing); }

int WholeFileWriter::State::nameTemporary()
{
    for (;;) {
        m_temporary = temporaryName(m_folder);
        rememberPending(m_temporary);
        if (::linkat(AT_FDCWD, openFilePath(m_fd).constData(), AT_FDCWD, m_temporary.constData(),
                AT_SYMLINK_FOLLOW)
            == 0)
            return 0;
        const int error = errno;
        forgetTemporaryName();
        m_temporary.clear();
        if (error != EEXIST)
            return error;
    }
}

// False when publishing without replacing found a file of that name.
bool WholeFileWriter::State::publish(Publish publish)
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
    // The other names would keep the old bytes, split from this one.
    if (exists && existing.st_nlink > 1)
        fail(m_path, severalNamesReason());
    // The owner's write bit decides for root too, who may write anything: a read-only file stays so.
    if (exists && !(existing.st_mode & S_IWUSR))
        fail(m_path, EACCES);
    // The folder may let the user replace a file that he may not write: that file stays.
    if (exists && ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        fail(m_path, errno);
    if (m_error != 0)
        fail(m_path, m_error);

    int error = exists ? takeOverWhatIsTheTargets(m_target, existing, m_fd) : 0;
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    const bool unnamed = m_temporary.isEmpty();
    if (error == 0 && unnamed && publish == Publish::WithoutReplacing) {
        // A link never replaces: a file that appeared meanwhile keeps its name.
        if (::linkat(
                AT_FDCWD, openFilePath(m_fd).constData(), AT_FDCWD, m_target.constData(), AT_SYMLINK_FOLLOW)
            != 0)
            error = errno;
    } else {
        if (error == 0 && unnamed)
            error = nameTemporary();
        if (error == 0) {
            error = publish == Publish::Replace
                ? (::rename(m_temporary.constData(), m_target.constData()) == 0 ? 0 : errno)
                : renameWithoutReplacing(m_temporary, m_target);
        }
    }
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    if (error == EEXIST && publish == Publish::WithoutReplacing)
        return false;
    if (error != 0)
        fail(m_path, error);
    forgetTemporaryName();
    m_temporary.clear(); // it is the target now
    return true;
}

void installTemporaryFileCleanup()
{
    struct sigaction action
    {
    };
    action.sa_handler = removePendingAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        // An ignored signal stays ignored, as nohup and a shell's background job want.
        struct sigaction current
        {
        };
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}
