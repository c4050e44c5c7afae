#pragma once

#include <QString>

// The folder of the user's own settings of Zelvora: ~/.config/zelvora (or $XDG_CONFIG_HOME/zelvora) on Linux,
// %APPDATA%\Zelvora on Windows.
QString userSettingsFolder();
// That folder as a help text names it to the user.
QString userSettingsFolderAsWritten();
// The folder of the user's own data of Zelvora, where the collection history lives beside the settings of
// userSettingsFolder: ~/.local/share/zelvora (or $XDG_DATA_HOME/zelvora) on Linux; on Windows the settings'
// own folder, %APPDATA%\Zelvora, which follows the user to another machine of the domain with them.
QString userDataFolder();
// That folder as a help text names it to the user.
QString userDataFolderAsWritten();
