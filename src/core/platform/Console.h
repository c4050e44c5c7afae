#pragma once

#include <QString>
#include <cstdio>

// Writes text on stream and flushes it: UTF-8, as a pipe, a file or a Linux terminal takes it; on a Windows
// console its wide characters, which it shows whatever its code page.
void writeText(std::FILE* stream, const QString& text);

// Whether stream is a terminal that shows a line rewritten in place ("\r", then ESC [K to clear the rest); on
// Windows a console, whose escape sequences this turns on.
bool isTerminal(std::FILE* stream);
