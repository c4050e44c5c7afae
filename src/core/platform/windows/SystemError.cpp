/*
 * Translates Windows error codes into errno values, so that a failure can be reported through
 * ofErrno as on Linux. A code without an equivalent stays a system error with its own number. The
 * thread's last error is overwritten by later API calls, so last has to be called right after the
 * one that failed.
 */
#include "core/platform/SystemErrorReason.h"

#include <cerrno>
#include <windows.h>

namespace {

// The errno value whose Dutch words say what the system's code says; 0 for a code that has none.
int errnoOf(DWORD code)
{
    // Several codes fold into one value, so the original cannot be recovered: a missing file, a
    // missing folder and an unknown share all become ENOENT.
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return EOPNOTSUPP;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return EIO;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        return 0;
    }
}

}

SystemError SystemError::ofCode(unsigned long code)
{
    const int error = errnoOf(DWORD(code));
    // ERROR_DISK_FULL becomes ofErrno(ENOSPC), while ERROR_BROKEN_PIPE, absent from the switch,
    // keeps its number under Kind::System. 0 can mean no match because no errno constant has that
    // value.
    return error != 0 ? ofErrno(error) : SystemError(Kind::System, int(code));
}

SystemError SystemError::last() { return ofCode(GetLastError()); }
