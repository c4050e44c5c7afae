#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <optional>

struct TAppSettings;

// The one section of the settings file that Zelvora reads and writes.
inline constexpr QLatin1StringView settingsSection("Settings");

// Which writer writes a key: the parameters dialog's save writes the creditor's texts, then the layout (in
// two writings of the file), the generate command the two file names and the recent workbooks, the main
// window the recent workbooks.
enum class SettingsGroup { Creditor, Layout, FileNames, RecentWorkbooks };

// A key of the settings file with its field of the record and its default. Exactly one of text and integer is
// set.
struct SettingsKey
{
    QLatin1StringView name;
    SettingsGroup group;
    QString TAppSettings::*text = nullptr;
    qint32 TAppSettings::*integer = nullptr;
    QString textDefault; // behind DocumentsFolder when inDocumentsFolder
    qint32 integerDefault = 0;
    bool inDocumentsFolder = false;
    // The default only stands in for the creditor's own value ("Uw Bedrijfsnaam"): kept, it is a fault.
    bool defaultIsPlaceholder = false;
};

// Every key, each group in the order its writer writes it.
const QList<SettingsKey>& settingsKeys();
// The key of a field; every field but the three folders and files and Cdtr_Nm has one.
const SettingsKey& settingsKeyOf(QString TAppSettings::*field);
const SettingsKey& settingsKeyOf(qint32 TAppSettings::*field);

// Whether the field still holds its key's placeholder default, in any case and with blanks around it.
bool holdsPlaceholder(const TAppSettings& settings, QString TAppSettings::*field);
// Whether any of the creditor's texts still does, as on a first start.
bool holdsAnyPlaceholder(const TAppSettings& settings);

// Why the settings file at iniPath cannot be updated, told before anything is written: it has more than one
// name (hard links), which replacing it would split apart. None when nothing is seen in the way.
std::optional<QString> settingsFileFault(const QString& iniPath);

// Writes the keys of groups from settings, in one writing of the file at iniPath. Throws ZelvoraError with
// the settings file's fault, or "Unable to write to <path>" when it cannot be written; the file is then as it
// was.
void writeSettings(
    const TAppSettings& settings, const QString& iniPath, std::initializer_list<SettingsGroup> groups);
void writeSettings(const TAppSettings& settings, const QString& iniPath, SettingsGroup group);
