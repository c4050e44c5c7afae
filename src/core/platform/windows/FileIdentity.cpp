/*
 * Answers questions about a file's identity from the record Windows gives for an open handle. Both
 * lookups go through informationOf, which opens the path, copies the record and closes the handle
 * again; a failure to open or to query becomes an empty optional.
 */
#include "core/platform/FileIdentity.h"

#include "core/platform/windows/WindowsPath.h"

#include <windows.h>

namespace {
std::optional<BY_HANDLE_FILE_INFORMATION> informationOf(const QString& path)
{
    // No access asked: the identity is readable whatever the file allows; a folder opens with the flag.
    const HANDLE handle
        = CreateFileW(nativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return info;
}
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = informationOf(path);
    if (!info)
        return std::nullopt;
    // An index means something only within its volume, so the serial number goes with it. The
    // halves join into 64 bits: high 1 and low 2 give 0x100000002.
    return FileIdentity { info->dwVolumeSerialNumber,
        (quint64(info->nFileIndexHigh) << 32) | info->nFileIndexLow };
}

std::optional<quint64> fileNameCount(const QString& path)
{
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = informationOf(path);
    if (!info)
        return std::nullopt;
    return quint64(info->nNumberOfLinks);
}

Qt::CaseSensitivity fileNameCase() { return Qt::CaseInsensitive; }
