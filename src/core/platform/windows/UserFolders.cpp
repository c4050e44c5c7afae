#include "core/platform/UserFolders.h"

#include <QDir>

#include <shlobj.h>
#include <windows.h>

// The roaming application data, which follows the user to another machine of the domain; Qt names it only
// with the application's name, which a test program or a renamed copy changes.
QString userSettingsFolder()
{
    PWSTR folder = nullptr;
    QString path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        path = QDir::fromNativeSeparators(QString::fromWCharArray(folder));
    CoTaskMemFree(folder);
    return path + QStringLiteral("/Zelvora");
}
