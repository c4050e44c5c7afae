#include "core/platform/UserFolders.h"

#include <QStandardPaths>

// Named here rather than by the application's name, which a test program or a renamed copy changes.
QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/zelvora");
}

QString userSettingsFolderAsWritten() { return QStringLiteral("~/.config/zelvora"); }

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zelvora");
}

QString userDataFolderAsWritten() { return QStringLiteral("~/.local/share/zelvora"); }
