#include "core/platform/Console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The console behind stream; none when it goes to a file or a pipe.
HANDLE consoleOf(std::FILE* stream)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}

void writeText(std::FILE* stream, const QString& text)
{
    if (const HANDLE console = consoleOf(stream)) {
        std::fflush(stream);
        DWORD written = 0;
        WriteConsoleW(
            console, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    // Lines end in LF as on Linux, not translated to CR LF: a script reads the same output on both.
    _setmode(_fileno(stream), _O_BINARY);
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

bool isTerminal(std::FILE* stream)
{
    const HANDLE console = consoleOf(stream);
    DWORD mode = 0;
    return console && GetConsoleMode(console, &mode)
        && SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}
