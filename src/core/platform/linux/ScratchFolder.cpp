/*
 * Hands the work the folder and the file as encoded bytes; the pointers hold only during the call,
 * as the arrays end with it.
 */
#include "core/platform/ScratchFolder.h"

#include <QDir>
#include <QFile>

void ScratchFolder::runWithNarrowNames(const QString& folder, const char* fileName, const Work& work)
{
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray file = QFile::encodeName(QDir(folder).filePath(QLatin1String(fileName)));
    work(folderName.constData(), file.constData());
}
