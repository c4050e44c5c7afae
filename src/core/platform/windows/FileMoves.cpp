#include "core/platform/FileMoves.h"

#include "core/platform/windows/WindowsPath.h"

#include <windows.h>

std::optional<SystemError> moveWithoutReplacing(const QString& from, const QString& to)
{
    // Without MOVEFILE_REPLACE_EXISTING a file of that name keeps it.
    if (!MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return SystemError::last();
    return std::nullopt;
}
