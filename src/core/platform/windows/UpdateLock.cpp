#include "core/platform/UpdateLock.h"

#include "core/platform/windows/WindowsPath.h"

#include <windows.h>

// A folder cannot be locked on Windows, and the file itself is replaced by the update: the lock is held on a
// file of its own, which stays so that every run locks the same one.
UpdateLock::UpdateLock(const QString& path)
{
    const HANDLE handle = CreateFileW(nativePath(path + QStringLiteral(".lock")).c_str(),
        GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    m_handle = handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<qintptr>(handle);
    if (m_handle == -1)
        return;
    OVERLAPPED whole {};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        CloseHandle(handle);
        m_handle = -1;
    }
}

UpdateLock::~UpdateLock()
{
    // Closing the handle gives the lock back.
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}
