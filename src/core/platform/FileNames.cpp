/*
 * Decides whether two paths lead to one file, by the system's identity of the files where both can
 * be reached and by comparing their places otherwise.
 */
#include "core/platform/FileNames.h"

#include "core/platform/FileIdentity.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where a path leads: its folder with its links resolved, and its own name.
QString placeOf(const QString& path)
{
    const QFileInfo info(path);
    // Empty when the folder does not exist; the absolute path then stands in, with its links
    // unresolved.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

}

QString unfaithfulFileNameMessage(const QString& path)
{
    return QStringLiteral("De bestandsnaam %1 is geen geldige tekst; geef het bestand een andere naam.")
        .arg(path);
}

bool nameTheSameFile(const QString& first, const QString& second)
{
    // The second file is not looked up when the first has no identity, since one alone settles
    // nothing.
    const std::optional<FileIdentity> one = fileIdentity(first);
    const std::optional<FileIdentity> other = one ? fileIdentity(second) : std::nullopt;
    if (one && other)
        return *one == *other;
    return placeOf(first).compare(placeOf(second), fileNameCase()) == 0;
}
