#include "core/settings/AppSettings.h"

#include "core/platform/FileNames.h"
#include "core/platform/UserFolders.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString appFolderOf(const QString& programFilePath)
{
    // The folder part ends in "/"; dropping it leaves "" for a program in the root folder.
    return programFilePath.first(qMax(programFilePath.lastIndexOf(u'/'), 0));
}

QString settingsFilePath(const QString& appFolder) { return appFolder + QStringLiteral("/Zelvora.ini"); }

UserFolders userFolders()
{
    const QString configuration = userSettingsFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return { configuration, QFileInfo(documents).isDir() ? documents : QDir::homePath(), userDataFolder() };
}

void locateSettings(TAppSettings& settings, const QString& programFilePath, const UserFolders& user)
{
    settings.AppFolder = appFolderOf(programFilePath);
    const QString beside = settingsFilePath(settings.AppFolder);
    // Whatever stands there under that name counts, so that a folder or a broken file is reported rather
    // than passed over for another file.
    if (QFileInfo(beside).exists() || QFileInfo(beside).isSymLink()) {
        settings.SettingsFile = beside;
        settings.DocumentsFolder = settings.AppFolder;
        return;
    }
    settings.SettingsFile = settingsFilePath(user.configuration);
    settings.DocumentsFolder = user.documents;
    // Private to the user, as the desktop's rules ask of the configuration folder; a failure shows at the
    // save.
    if (!QFileInfo(user.configuration).isDir()) {
        QDir().mkpath(user.configuration);
        QFile::setPermissions(user.configuration, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QString historyFilePath(const QString& settingsFile, const UserFolders& user)
{
    const QString name = QStringLiteral("historiek.sqlite");
    if (nameTheSameFile(settingsFile, settingsFilePath(user.configuration)))
        return user.data + u'/' + name;
    return appFolderOf(QFileInfo(settingsFile).absoluteFilePath()) + u'/' + name;
}

void ReadSettings(TAppSettings& settings, const QString& iniPath)
{
    // The file is read once, whatever its size; nothing of the record changes when that fails.
    QStringList names;
    for (const SettingsKey& key : settingsKeys())
        names.append(key.name);
    const IniSectionValues values = IniFile(iniPath).readSection(settingsSection, names);

    for (const SettingsKey& key : settingsKeys()) {
        if (key.integer) {
            settings.*key.integer = values.ReadInteger(key.name, key.integerDefault);
        } else {
            const QString defaultValue
                = key.inDocumentsFolder ? settings.DocumentsFolder + key.textDefault : key.textDefault;
            settings.*key.text = values.ReadString(key.name, defaultValue);
        }
    }
    settings.Cdtr_Nm = settings.InitgPty_Nm;
}

MessageVersion chosenMessageVersion(const TAppSettings& settings)
{
    return messageVersionOf(settings.XMLVersie);
}
