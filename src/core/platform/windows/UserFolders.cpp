#include "core/platform/UserFolders.h"

#include <QDir>

#include <shlobj.h>
#include <windows.h>

// The roaming application data, which follows the user to another machine of the domain, as %APPDATA% names
// it; the known folder where it is not set. (Qt names it only with the application's name, which a test
// program or a renamed copy changes.)
QString userSettingsFolder()
{
    QString folder = qEnvironmentVariable("APPDATA");
    if (folder.isEmpty()) {
        PWSTR known = nullptr;
        if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known) == S_OK)
            folder = QString::fromWCharArray(known);
        CoTaskMemFree(known);
    }
    return QDir::fromNativeSeparators(folder) + QStringLiteral("/Zelvora");
}

QString userSettingsFolderAsWritten() { return QStringLiteral("%APPDATA%\\Zelvora"); }

// The history is the record of what the settings' creditor collected: its checks hold only where the
// settings are, so it roams with them rather than staying on one machine in %LOCALAPPDATA%.
QString userDataFolder() { return userSettingsFolder(); }

QString userDataFolderAsWritten() { return userSettingsFolderAsWritten(); }
