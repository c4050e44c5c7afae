#pragma once

#include <QString>

// The reason a file could not be opened, read or written, for a message to the user: short Dutch words for
// the common causes (not found, no permission, a folder, disk full, read-only file system), the system's
// own text for the rest. error is an errno value.
QString systemErrorReason(int error);

// The reason given for a path that is no regular file: a pipe, a device or the like.
QString notARegularFileReason();
