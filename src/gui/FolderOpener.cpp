#include "gui/FolderOpener.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopFolderOpener::openFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
