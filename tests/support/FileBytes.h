#pragma once

#include <QByteArray>
#include <QString>

// Plain byte access to files on disk, for setting up and checking test files.
// readFileBytes gives an empty array when the file cannot be read; writeFileBytes fails the current test
// when the file cannot be written.
QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
