#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path whole or not at all: a temporary file in the same folder, then a rename over the
// target. An existing target keeps its permissions. A read-only target (no write bit for its owner, so that
// the rule holds for root too), a directory of that name, or a folder that cannot be written fails and leaves
// the target as it was. Throws ZelvoraError carrying the system's reason.
void writeFileWhole(const QString& path, const QByteArray& bytes);
