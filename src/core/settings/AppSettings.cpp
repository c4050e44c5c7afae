#include "core/settings/AppSettings.h"

#include "core/document/MessageVersion.h"
#include "core/settings/IniFile.h"

namespace {
const QString section = QStringLiteral("Settings");
}

QString appFolderOf(const QString& programFilePath)
{
    // The folder part ends in "/"; dropping it leaves "" for a program in the root folder.
    return programFilePath.first(qMax(programFilePath.lastIndexOf(u'/'), 0));
}

QString settingsFilePath(const QString& appFolder) { return appFolder + QStringLiteral("/Zelvora.ini"); }

void ReadSettings(TAppSettings& settings, const QString& iniPath)
{
    struct Text
    {
        const char* key;
        QString TAppSettings::*field;
        QString defaultValue;
    };
    struct Integer
    {
        const char* key;
        qint32 TAppSettings::*field;
        qint32 defaultValue;
    };
    const Text texts[] = {
        { "InitgPty_Nm", &TAppSettings::InitgPty_Nm, QStringLiteral("Uw Bedrijfsnaam") },
        { "InitgPty_Id", &TAppSettings::InitgPty_Id, QStringLiteral("0123456789") },
        { "Cdtr_PstlAdr_Ctry", &TAppSettings::Cdtr_PstlAdr_Ctry, QStringLiteral("BE") },
        { "Cdtr_PstlAdr_AdrLine1", &TAppSettings::Cdtr_PstlAdr_AdrLine1, QStringLiteral("Straatnaam") },
        { "Cdtr_PstlAdr_AdrLine2", &TAppSettings::Cdtr_PstlAdr_AdrLine2, QStringLiteral("Gemeente") },
        { "CdtrAcct_Id_IBAN", &TAppSettings::CdtrAcct_Id_IBAN, QStringLiteral("Uw IBAN") },
        { "CdtrAgt_FinInstnId_BIC", &TAppSettings::CdtrAgt_FinInstnId_BIC, QStringLiteral("Uw BIC") },
        { "CdtrSchmeId_Id_PrvtId_Othr_Id", &TAppSettings::CdtrSchmeId_Id_PrvtId_Othr_Id,
            QStringLiteral("BE32ZZZ0000000000") },
        { "Excelfilename", &TAppSettings::Excelfilename, QString() },
        { "XMLOutputFilename", &TAppSettings::XMLOutputFilename,
            settings.AppFolder + QStringLiteral("/output.xml") },
        { "XMLVersie", &TAppSettings::XMLVersie, messageVersionName(MessageVersion::Pain00800102) },
    };
    const Integer integers[] = {
        { "ExcelTabSheet", &TAppSettings::ExcelTabSheet, 1 },
        { "ExcelFirstRow", &TAppSettings::ExcelFirstRow, 2 },
        { "ExcelColumnKlantID", &TAppSettings::ExcelColumnKlantID, 1 },
        { "ExcelColumnNaam", &TAppSettings::ExcelColumnNaam, 2 },
        { "ExcelColumnAdres1", &TAppSettings::ExcelColumnAdres1, 3 },
        { "ExcelColumnAdres2", &TAppSettings::ExcelColumnAdres2, 4 },
        { "ExcelColumnLand", &TAppSettings::ExcelColumnLand, 5 },
        { "ExcelColumnDOM80", &TAppSettings::ExcelColumnDOM80, 6 },
        { "ExcelColumnIBAN", &TAppSettings::ExcelColumnIBAN, 7 },
        { "ExcelColumnBIC", &TAppSettings::ExcelColumnBIC, 8 },
        { "ExcelColumnBedrag", &TAppSettings::ExcelColumnBedrag, 9 },
        { "ExcelColumnType", &TAppSettings::ExcelColumnType, 10 },
        { "ExcelColumnBetaalRef", &TAppSettings::ExcelColumnBetaalRef, 11 },
        { "ExcelColumnDatumHandtekening", &TAppSettings::ExcelColumnDatumHandtekening, 12 },
    };

    // The file is read once, whatever its size; nothing of the record changes when that fails.
    QStringList keys;
    for (const Text& text : texts)
        keys.append(QLatin1String(text.key));
    for (const Integer& integer : integers)
        keys.append(QLatin1String(integer.key));
    const IniSectionValues values = IniFile(iniPath).ReadSection(section, keys);

    for (const Text& text : texts)
        settings.*text.field = values.ReadString(QLatin1String(text.key), text.defaultValue);
    for (const Integer& integer : integers)
        settings.*integer.field = values.ReadInteger(QLatin1String(integer.key), integer.defaultValue);
    settings.Cdtr_Nm = settings.InitgPty_Nm;
}
