#include "core/platform/WholeFile.h"

#include "core/common/ZelvoraError.h"
#include "core/platform/SystemErrorReason.h"
#include "core/platform/TemporaryNames.h"
#include "core/platform/windows/WindowsPath.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <windows.h>

namespace {

[[noreturn]] void fail(const QString& path, const SystemError& error)
{
    throw ZelvoraError(QStringLiteral("Unable to write to %1: %2").arg(path, error.reason()));
}

// The names of the temporary files being written, for the console's handler to remove: fixed places that it
// may read at any moment, from the thread the system starts it in.
struct PendingName
{
    std::atomic<bool> used = false;
    std::array<wchar_t, 1024> path {};
};
std::array<PendingName, 16> pendingNames;

void rememberPending(const std::wstring& name)
{
    if (name.size() >= PendingName().path.size())
        return;
    for (PendingName& pending : pendingNames) {
        if (pending.used.load())
            continue;
        std::wmemcpy(pending.path.data(), name.c_str(), name.size() + 1);
        pending.used.store(true);
        return;
    }
}

void forgetPending(const std::wstring& name)
{
    for (PendingName& pending : pendingNames) {
        if (pending.used.load() && name == pending.path.data()) {
            pending.used.store(false);
            return;
        }
    }
}

// FALSE passes the event on to the system's own handler, which ends the program as it would have.
BOOL WINAPI removePendingAndEnd(DWORD)
{
    for (PendingName& pending : pendingNames) {
        if (pending.used.load())
            DeleteFileW(pending.path.data());
    }
    return FALSE;
}

bool isRunning(qint64 process)
{
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(process));
    if (!handle)
        return GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(handle, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(handle);
    return running;
}

qint64 secondsSince(const FILETIME& time)
{
    FILETIME now {};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) { return (qint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(now) - ticks(time)) / 10'000'000;
}

// Removes the named temporary files that processes which no longer run left in folder (killed, or ended by a
// power cut), once they have not been written for an hour.
void removeLeftoversOfEndedRuns(const QString& folder)
{
    WIN32_FIND_DATAW entry {};
    const HANDLE search
        = FindFirstFileW(nativePath(folder + QStringLiteral("/.zelvora-*.tmp")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        const std::optional<qint64> process = temporaryFileWriter(name);
        if (process && *process != QCoreApplication::applicationPid() && !isRunning(*process)
            && !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            && secondsSince(entry.ftLastWriteTime) > leftoverAgeSeconds)
            DeleteFileW(nativePath(folder + u'/' + name).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// What is known of an existing target, opened without asking for any access.
struct ExistingTarget
{
    bool exists = false;
    bool isFolder = false;
    bool isRegular = false;
    DWORD attributes = 0;
    DWORD names = 0;
};

ExistingTarget examine(const std::wstring& target, std::optional<SystemError>& failure)
{
    ExistingTarget found;
    const HANDLE handle
        = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            failure = SystemError::ofCode(error);
        return found;
    }
    found.exists = true;
    BY_HANDLE_FILE_INFORMATION info {};
    found.isRegular = GetFileType(handle) == FILE_TYPE_DISK;
    if (found.isRegular && !GetFileInformationByHandle(handle, &info))
        failure = SystemError::last();
    CloseHandle(handle);
    found.isFolder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    found.attributes = info.dwFileAttributes;
    found.names = info.nNumberOfLinks;
    return found;
}

// Whether the user who runs the program may write the target: the folder may let him replace a file that he
// may not write, which must stay.
std::optional<SystemError> writeRefusal(const std::wstring& target)
{
    const HANDLE handle = CreateFileW(target.c_str(), FILE_WRITE_DATA,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return SystemError::last();
    CloseHandle(handle);
    return std::nullopt;
}

DWORD keptAttributes(DWORD attributes)
{
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED))
        | FILE_ATTRIBUTE_ARCHIVE;
}

bool writeAll(HANDLE handle, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, DWORD(std::min<size_t>(left, 1u << 30)), &written, nullptr))
            return false;
        data += written;
        left -= written;
    }
    return true;
}

}

struct WholeFileWriter::State
{
    enum class Publish { Replace, WithoutReplacing };
    bool publish(Publish publish);
    void removeTemporary();

    QString path;
    std::wstring target;
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::optional<SystemError> error; // the first failure while creating or writing the temporary file
};

// Windows has no unnamed files: the temporary file is always named.
WholeFileWriter::WholeFileWriter(const QString& path, Temporary)
    : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.path = path;
    const QFileInfo info(path);
    const QString target
        = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    state.target = nativePath(target);
    const QString folder = QFileInfo(target).absolutePath();
    removeLeftoversOfEndedRuns(folder);
    for (;;) {
        state.temporary = nativePath(folder + u'/' + temporaryFileName());
        rememberPending(state.temporary);
        // Shared for deletion, so that the console's handler can remove it while it is open.
        state.handle = CreateFileW(state.temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (state.handle != INVALID_HANDLE_VALUE)
            return;
        const DWORD error = GetLastError();
        forgetPending(state.temporary);
        state.temporary.clear();
        if (error != ERROR_FILE_EXISTS) {
            state.error = SystemError::ofCode(error);
            return;
        }
    }
}

WholeFileWriter::~WholeFileWriter() { m_state->removeTemporary(); }

void WholeFileWriter::State::removeTemporary()
{
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    if (!temporary.empty()) {
        DeleteFileW(temporary.c_str());
        forgetPending(temporary);
        temporary.clear();
    }
}

void WholeFileWriter::write(std::string_view bytes)
{
    if (m_state->error)
        return;
    if (!writeAll(m_state->handle, bytes))
        m_state->error = SystemError::last();
}

void WholeFileWriter::publishReplacing() { m_state->publish(State::Publish::Replace); }

bool WholeFileWriter::publishNew() { return m_state->publish(State::Publish::WithoutReplacing); }

// False when publishing without replacing found a file of that name.
bool WholeFileWriter::State::publish(Publish publish)
{
    std::optional<SystemError> failure;
    const ExistingTarget existing = examine(target, failure);
    if (failure)
        fail(path, *failure);
    if (existing.isFolder)
        fail(path, SystemError::ofErrno(EISDIR));
    // A device would be swapped for a file without anyone being asked.
    if (existing.exists && !existing.isRegular)
        fail(path, SystemError::notARegularFile());
    if (existing.exists && publish == Publish::WithoutReplacing)
        return false;
    // The other names would keep the old bytes, split from this one.
    if (existing.exists && existing.names > 1)
        fail(path, SystemError::severalNames());
    if (existing.exists && (existing.attributes & FILE_ATTRIBUTE_READONLY))
        fail(path, SystemError::ofErrno(EACCES));
    if (existing.exists) {
        if (const std::optional<SystemError> refusal = writeRefusal(target))
            fail(path, *refusal);
    }
    if (error)
        fail(path, *error);

    if (!FlushFileBuffers(handle))
        failure = SystemError::last();
    CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    if (!failure) {
        bool published = false;
        if (publish == Publish::Replace && existing.exists) {
            // Keeps what is the target's besides its bytes: attributes, ACL, creation time.
            published = ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr);
            // Not every file system's replacement keeps the attributes (Wine's does not): they are set
            // again, the archive bit among them, since the file has changed.
            if (published)
                SetFileAttributesW(target.c_str(), keptAttributes(existing.attributes));
        } else {
            // Without MOVEFILE_REPLACE_EXISTING a file that appeared meanwhile keeps its name.
            const DWORD flags = MOVEFILE_WRITE_THROUGH
                | (publish == Publish::Replace ? MOVEFILE_REPLACE_EXISTING : DWORD(0));
            published = MoveFileExW(temporary.c_str(), target.c_str(), flags);
        }
        if (!published)
            failure = SystemError::last();
    }
    if (failure) {
        removeTemporary();
        if (publish == Publish::WithoutReplacing && failure->isAlreadyThere())
            return false;
        fail(path, *failure);
    }
    forgetPending(temporary);
    temporary.clear(); // it is the target now
    return true;
}

void installTemporaryFileCleanup() { SetConsoleCtrlHandler(removePendingAndEnd, TRUE); }
