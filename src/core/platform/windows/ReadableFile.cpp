#include "core/platform/ReadableFile.h"

#include "core/platform/windows/WindowsPath.h"

#include <cerrno>
#include <windows.h>

namespace {
HANDLE handleOf(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }
}

ReadableFile ReadableFile::open(const QString& path)
{
    // Others may go on reading and writing it (a spreadsheet program that has it open); a folder opens with
    // the flag, so that it is refused as one.
    const HANDLE handle = CreateFileW(nativePath(path).c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ReadableFile(-1, 0, SystemError::last());
    ReadableFile file(reinterpret_cast<qintptr>(handle), 0, std::nullopt);
    BY_HANDLE_FILE_INFORMATION info {};
    if (GetFileType(handle) != FILE_TYPE_DISK)
        file.m_error = SystemError::notARegularFile();
    else if (!GetFileInformationByHandle(handle, &info))
        file.m_error = SystemError::last();
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        file.m_error = SystemError::ofErrno(EISDIR);
    else
        file.m_size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    if (file.m_error)
        file.close();
    return file;
}

qint64 ReadableFile::readAt(qint64 offset, char* out, qint64 count, std::optional<SystemError>& failure) const
{
    qint64 done = 0;
    while (done < count) {
        // The offset goes with each read, so that reads from several threads never share a file position.
        OVERLAPPED at {};
        at.Offset = DWORD(quint64(offset + done) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset + done) >> 32);
        const DWORD wanted = DWORD(qMin<qint64>(count - done, 1 << 30));
        DWORD read = 0;
        if (!ReadFile(handleOf(m_handle), out + done, wanted, &read, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            failure = SystemError::last();
            return -1;
        }
        if (read == 0)
            break;
        done += read;
    }
    return done;
}

void ReadableFile::close()
{
    if (m_handle != -1)
        CloseHandle(handleOf(m_handle));
    m_handle = -1;
}
