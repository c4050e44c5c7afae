#include "gui/FolderShowing.h"

#include "core/common/Prompts.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void showFolder(const QString& folder, Prompts& prompts)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        prompts.errorBox(
            QStringLiteral("De map %1 kon niet geopend worden.").arg(QDir::toNativeSeparators(folder)));
}
