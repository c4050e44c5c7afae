#pragma once

#include <QString>

// Things that are not regular files, made in the test's own folder: whatever a test does to them, nothing
// outside that folder can be harmed. False where the system has none in a folder (Windows).
bool makePipe(const QString& path);
// A character device like /dev/zero, endless zeros; false where the test may not make device nodes.
bool makeZeroDevice(const QString& path);
