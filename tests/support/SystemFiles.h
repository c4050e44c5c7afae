#pragma once

#include <QString>

// What a test sets up with the system's own calls, on Linux and on Windows alike.

// A second name for the file at existing (a hard link); false when the file system has none.
bool makeHardLink(const QString& existing, const QString& newName);
// A mark of the file's own besides its bytes, which replacing it must keep: on Linux its mode (0640), on
// Windows its hidden attribute.
void markFile(const QString& path);
bool isMarked(const QString& path);
