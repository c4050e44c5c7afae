#pragma once

#include <QString>
#include <optional>

// A file written whole goes first to a temporary file beside its target, named after the process that writes
// it (".zelvora-<pid>-<random>.tmp"), so that a later run can tell a leftover of a run that ended from a
// write in progress.
QString temporaryFileName();
// The process that wrote a temporary file of that name; none for a name of another form.
std::optional<qint64> temporaryFileWriter(QStringView name);
// A named temporary file untouched this long is no write in progress: one is written in a go. A process
// number is this machine's, and in a shared folder another machine's or a sandbox's run may be writing its
// own.
constexpr qint64 leftoverAgeSeconds = 3600;
