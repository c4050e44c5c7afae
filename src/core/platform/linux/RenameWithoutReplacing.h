#pragma once

#include <QByteArray>

// Gives the file at from the name to without replacing anything: an atomic rename where the file system has
// one, else a second link to it. 0, EEXIST when a file of that name is there, or the error.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to);
