/*
 * Converts and examines paths in which the slash is the only separator.
 */
#include "core/platform/FileNames.h"

#include <QFile>

bool isFaithfulFileName(const QString& path)
{
    // A name that holds U+FFFD is refused, since that character may stand for bytes that could not
    // be decoded.
    return !path.contains(QChar::ReplacementCharacter) && QFile::decodeName(QFile::encodeName(path)) == path;
}

QByteArray libraryFileName(const QString& path) { return QFile::encodeName(path); }

bool hasDrive(const QString& path) { return path.startsWith(u'/'); }

qsizetype lastSeparator(const QString& path) { return path.lastIndexOf(u'/'); }
