#pragma once

#include "core/platform/SystemErrorReason.h"

#include <QString>
#include <optional>

// Gives the file at from the name to, in the same file system, without replacing anything: none when it is
// done; else why not (isAlreadyThere when a file of that name is there, which then stays as it was).
std::optional<SystemError> moveWithoutReplacing(const QString& from, const QString& to);
