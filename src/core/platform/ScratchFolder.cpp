/*
 * Lets a library write a file in a temporary folder and gives its contents back as bytes in
 * memory, which outlive the folder.
 */
#include "core/platform/ScratchFolder.h"

#include "core/common/ZelvoraError.h"

#include <QFile>

namespace {

QByteArray readScratchFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ZelvoraError(QStringLiteral("Het tijdelijke bestand %1 kan niet gelezen worden.").arg(path));
    return file.readAll();
}

}

ScratchFolder::ScratchFolder()
{
    // QTemporaryDir makes its folder on construction and does not throw, so a failure shows only
    // here.
    if (!m_folder.isValid())
        throw ZelvoraError(
            QStringLiteral("Er kan geen tijdelijke map gemaakt worden: %1").arg(m_folder.errorString()));
}

QByteArray ScratchFolder::produce(const char* fileName, const Work& work)
{
    runWithNarrowNames(m_folder.path(), fileName, work);
    // Read through Qt by its path, so that only the library needs the narrow names.
    return readScratchFile(m_folder.filePath(QLatin1String(fileName)));
}
