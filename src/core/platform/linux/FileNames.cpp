#include "core/platform/FileNames.h"

#include <QFile>

bool isFaithfulFileName(const QString& path)
{
    return !path.contains(QChar::ReplacementCharacter) && QFile::decodeName(QFile::encodeName(path)) == path;
}
