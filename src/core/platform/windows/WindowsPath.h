#pragma once

#include <QString>
#include <string>

// A path as the wide-character calls take it: UTF-16 with backslashes, never through the ANSI code page. A
// long absolute path gets the "\\?\" prefix that lifts the limit of 260 characters.
std::wstring nativePath(const QString& path);
