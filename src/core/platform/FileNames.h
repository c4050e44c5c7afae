#pragma once

#include <QByteArray>
#include <QString>

// File names as the system gives them. On Linux they are bytes, which a text holds exactly only when they are
// valid in the system's encoding (UTF-8): a name whose bytes are not was given to the program with a
// replacement character in their place, and would name another file. On Windows they are UTF-16, which a text
// always holds.

// Whether the text is a file name the system gave whole (Linux: it holds no replacement character (U+FFFD)
// and reads back as its own bytes).
bool isFaithfulFileName(const QString& path);
// "De bestandsnaam … is geen geldige tekst; geef het bestand een andere naam."
QString unfaithfulFileNameMessage(const QString& path);

// The name of path for a library that opens files by a name of bytes it takes as the system's own on Linux
// and as UTF-8 on Windows (SQLite, which widens it itself): the bytes the system names the file by on Linux,
// UTF-8 with backslashes on Windows.
QByteArray libraryFileName(const QString& path);

// Whether two paths name one file: the same file where both exist (through links too), else the same place.
bool nameTheSameFile(const QString& first, const QString& second);

// Whether a path names its place in full. Linux: it is absolute ("/..."); Windows: it begins with a drive
// ("C:") or a network share ("\\server\share").
bool hasDrive(const QString& path);
// Where the path's last folder separator stands ("/", and on Windows "\" too); -1 when it has none.
qsizetype lastSeparator(const QString& path);
