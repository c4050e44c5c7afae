#pragma once

#include <QString>

// The folder of the user's own settings of Zelvora: ~/.config/zelvora (or $XDG_CONFIG_HOME/zelvora) on Linux,
// %APPDATA%\Zelvora on Windows.
QString userSettingsFolder();
// That folder as a help text names it to the user.
QString userSettingsFolderAsWritten();
