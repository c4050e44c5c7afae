#include "core/settings/SettingsKeys.h"

#include "core/common/ZelvoraError.h"
#include "core/platform/FileIdentity.h"
#include "core/sepa/MessageVersion.h"
#include "core/settings/AppSettings.h"
#include "core/settings/IniFile.h"

#include <algorithm>

namespace {

SettingsKey text(const char* name, SettingsGroup group, QString TAppSettings::*field, QString defaultValue)
{
    return { QLatin1StringView(name), group, field, nullptr, std::move(defaultValue) };
}

SettingsKey placeholder(const char* name, QString TAppSettings::*field, QString defaultValue)
{
    SettingsKey key = text(name, SettingsGroup::Creditor, field, std::move(defaultValue));
    key.defaultIsPlaceholder = true;
    return key;
}

SettingsKey integer(const char* name, qint32 TAppSettings::*field, qint32 defaultValue)
{
    return { QLatin1StringView(name), SettingsGroup::Layout, nullptr, field, {}, defaultValue };
}

QList<SettingsKey> makeKeys()
{
    using T = TAppSettings;
    constexpr SettingsGroup creditor = SettingsGroup::Creditor;
    SettingsKey output = text(
        "XMLOutputFilename", SettingsGroup::FileNames, &T::XMLOutputFilename, QStringLiteral("/output.xml"));
    output.inDocumentsFolder = true;
    return {
        placeholder("InitgPty_Nm", &T::InitgPty_Nm, QStringLiteral("Uw Bedrijfsnaam")),
        placeholder("InitgPty_Id", &T::InitgPty_Id, QStringLiteral("0123456789")),
        // A country of its own, which a Belgian creditor keeps.
        text("Cdtr_PstlAdr_Ctry", creditor, &T::Cdtr_PstlAdr_Ctry, QStringLiteral("BE")),
        placeholder("Cdtr_PstlAdr_AdrLine1", &T::Cdtr_PstlAdr_AdrLine1, QStringLiteral("Straatnaam")),
        placeholder("Cdtr_PstlAdr_AdrLine2", &T::Cdtr_PstlAdr_AdrLine2, QStringLiteral("Gemeente")),
        placeholder("CdtrAcct_Id_IBAN", &T::CdtrAcct_Id_IBAN, QStringLiteral("Uw IBAN")),
        placeholder("CdtrAgt_FinInstnId_BIC", &T::CdtrAgt_FinInstnId_BIC, QStringLiteral("Uw BIC")),
        placeholder("CdtrSchmeId_Id_PrvtId_Othr_Id", &T::CdtrSchmeId_Id_PrvtId_Othr_Id,
            QStringLiteral("BE32ZZZ0000000000")),
        integer("ExcelTabSheet", &T::ExcelTabSheet, 1),
        integer("ExcelFirstRow", &T::ExcelFirstRow, 2),
        integer("ExcelColumnKlantID", &T::ExcelColumnKlantID, 1),
        integer("ExcelColumnNaam", &T::ExcelColumnNaam, 2),
        integer("ExcelColumnAdres1", &T::ExcelColumnAdres1, 3),
        integer("ExcelColumnAdres2", &T::ExcelColumnAdres2, 4),
        integer("ExcelColumnLand", &T::ExcelColumnLand, 5),
        integer("ExcelColumnDOM80", &T::ExcelColumnDOM80, 6),
        integer("ExcelColumnIBAN", &T::ExcelColumnIBAN, 7),
        integer("ExcelColumnBIC", &T::ExcelColumnBIC, 8),
        integer("ExcelColumnBedrag", &T::ExcelColumnBedrag, 9),
        integer("ExcelColumnType", &T::ExcelColumnType, 10),
        integer("ExcelColumnBetaalRef", &T::ExcelColumnBetaalRef, 11),
        integer("ExcelColumnDatumHandtekening", &T::ExcelColumnDatumHandtekening, 12),
        // The version every SEPA bank takes, and the only one Belgian and Dutch banks take since
        // 15 November 2026.
        text("XMLVersie", SettingsGroup::Layout, &T::XMLVersie,
            messageVersionName(MessageVersion::Pain00800108)),
        text("Excelfilename", SettingsGroup::FileNames, &T::Excelfilename, QString()),
        output,
        text("RecentWorkbook1", SettingsGroup::RecentWorkbooks, &T::RecentWorkbook1, QString()),
        text("RecentWorkbook2", SettingsGroup::RecentWorkbooks, &T::RecentWorkbook2, QString()),
        text("RecentWorkbook3", SettingsGroup::RecentWorkbooks, &T::RecentWorkbook3, QString()),
        text("RecentWorkbook4", SettingsGroup::RecentWorkbooks, &T::RecentWorkbook4, QString()),
        text("RecentWorkbook5", SettingsGroup::RecentWorkbooks, &T::RecentWorkbook5, QString()),
    };
}

template <typename Field> const SettingsKey& keyOf(Field field, Field SettingsKey::*member)
{
    const QList<SettingsKey>& keys = settingsKeys();
    const auto found = std::find_if(
        keys.cbegin(), keys.cend(), [&](const SettingsKey& key) { return key.*member == field; });
    Q_ASSERT_X(found != keys.cend(), "settingsKeyOf", "a field without a key");
    return *found;
}

}

const QList<SettingsKey>& settingsKeys()
{
    static const QList<SettingsKey> keys = makeKeys();
    return keys;
}

const SettingsKey& settingsKeyOf(QString TAppSettings::*field) { return keyOf(field, &SettingsKey::text); }

const SettingsKey& settingsKeyOf(qint32 TAppSettings::*field) { return keyOf(field, &SettingsKey::integer); }

bool holdsPlaceholder(const TAppSettings& settings, QString TAppSettings::*field)
{
    const SettingsKey& key = settingsKeyOf(field);
    return key.defaultIsPlaceholder
        && QString::compare((settings.*field).trimmed(), key.textDefault, Qt::CaseInsensitive) == 0;
}

bool holdsAnyPlaceholder(const TAppSettings& settings)
{
    const QList<SettingsKey>& keys = settingsKeys();
    return std::any_of(keys.cbegin(), keys.cend(),
        [&](const SettingsKey& key) { return key.text && holdsPlaceholder(settings, key.text); });
}

std::optional<QString> settingsFileFault(const QString& iniPath)
{
    if (fileNameCount(iniPath).value_or(1) <= 1)
        return std::nullopt;
    return QStringLiteral(
        "Het instellingenbestand %1 heeft meer dan één naam (harde koppeling); Zelvora kan "
        "het niet bijwerken zonder die namen van elkaar te scheiden. Vervang het door een kopie "
        "met één naam en probeer opnieuw.")
        .arg(iniPath);
}

void writeSettings(
    const TAppSettings& settings, const QString& iniPath, std::initializer_list<SettingsGroup> groups)
{
    if (const std::optional<QString> fault = settingsFileFault(iniPath))
        throw ZelvoraError(*fault);
    QList<std::pair<QString, QString>> values;
    for (const SettingsKey& key : settingsKeys()) {
        if (std::find(groups.begin(), groups.end(), key.group) != groups.end())
            values.append(
                { key.name, key.text ? settings.*key.text : QString::number(settings.*key.integer) });
    }
    IniFile(iniPath).writeStrings(settingsSection, values);
}

void writeSettings(const TAppSettings& settings, const QString& iniPath, SettingsGroup group)
{
    writeSettings(settings, iniPath, { group });
}
