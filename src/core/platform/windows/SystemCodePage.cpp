#include "core/platform/SystemCodePage.h"

#include "core/common/AnsiCodePage.h"

#include <windows.h>

// A code page of two bytes for some characters (Chinese, Japanese, Korean) or UTF-8 cannot fit the list's
// one byte per character: Windows-1252 stands for it, as on Linux.
void useSystemAnsiCodePage()
{
    const UINT codePage = GetACP();
    CPINFO info {};
    if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 1)
        return;
    AnsiCharacters characters {};
    for (int byte = 0; byte < 256; ++byte) {
        const char given = char(byte);
        wchar_t character = wchar_t(byte);
        if (byte >= 0x80 && MultiByteToWideChar(codePage, 0, &given, 1, &character, 1) != 1)
            character = wchar_t(byte);
        characters[size_t(byte)] = char16_t(character);
    }
    useAnsiCodePage(characters);
}
