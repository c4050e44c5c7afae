#pragma once

#include <QByteArray>
#include <QString>

// Both write bytes to path whole or not at all: a temporary file in the same folder, then published under
// the target's name. A symbolic link stays a link; the file it points to is the target.
// They refuse, leaving everything as it was, a target that is no regular file (a folder, a pipe, a device),
// a target that the user who runs the program may not write (whatever the folder allows), a read-only target
// (no write bit for its owner, so that the rule holds for root too), and a folder that cannot be written.
// They throw ZelvoraError "Unable to write to <path>: <reason>".

// Replaces an existing target; it keeps its permissions.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// Writes a target that does not exist yet, and never replaces one: false, with nothing written, when a file
// of that name exists, also when it appears while the bytes are being written.
bool writeNewFileWhole(const QString& path, const QByteArray& bytes);
