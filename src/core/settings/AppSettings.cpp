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
    const IniFile ini(iniPath);
    const auto text = [&](const char* key, const QString& defaultValue) {
        return ini.ReadString(section, QLatin1String(key), defaultValue);
    };
    const auto integer = [&](const char* key, qint32 defaultValue) {
        return ini.ReadInteger(section, QLatin1String(key), defaultValue);
    };

    settings.InitgPty_Nm = text("InitgPty_Nm", QStringLiteral("Uw Bedrijfsnaam"));
    settings.InitgPty_Id = text("InitgPty_Id", QStringLiteral("0123456789"));
    settings.Cdtr_Nm = settings.InitgPty_Nm;

    settings.Cdtr_PstlAdr_Ctry = text("Cdtr_PstlAdr_Ctry", QStringLiteral("BE"));
    settings.Cdtr_PstlAdr_AdrLine1 = text("Cdtr_PstlAdr_AdrLine1", QStringLiteral("Straatnaam"));
    settings.Cdtr_PstlAdr_AdrLine2 = text("Cdtr_PstlAdr_AdrLine2", QStringLiteral("Gemeente"));
    settings.CdtrAcct_Id_IBAN = text("CdtrAcct_Id_IBAN", QStringLiteral("Uw IBAN"));
    settings.CdtrAgt_FinInstnId_BIC = text("CdtrAgt_FinInstnId_BIC", QStringLiteral("Uw BIC"));
    settings.CdtrSchmeId_Id_PrvtId_Othr_Id
        = text("CdtrSchmeId_Id_PrvtId_Othr_Id", QStringLiteral("BE32ZZZ0000000000"));
    settings.Excelfilename = text("Excelfilename", QString());

    settings.ExcelTabSheet = integer("ExcelTabSheet", 1);
    settings.ExcelFirstRow = integer("ExcelFirstRow", 2);
    settings.ExcelColumnKlantID = integer("ExcelColumnKlantID", 1);
    settings.ExcelColumnNaam = integer("ExcelColumnNaam", 2);
    settings.ExcelColumnAdres1 = integer("ExcelColumnAdres1", 3);
    settings.ExcelColumnAdres2 = integer("ExcelColumnAdres2", 4);
    settings.ExcelColumnLand = integer("ExcelColumnLand", 5);
    settings.ExcelColumnDOM80 = integer("ExcelColumnDOM80", 6);
    settings.ExcelColumnIBAN = integer("ExcelColumnIBAN", 7);
    settings.ExcelColumnBIC = integer("ExcelColumnBIC", 8);
    settings.ExcelColumnBedrag = integer("ExcelColumnBedrag", 9);
    settings.ExcelColumnType = integer("ExcelColumnType", 10);
    settings.ExcelColumnBetaalRef = integer("ExcelColumnBetaalRef", 11);
    settings.ExcelColumnDatumHandtekening = integer("ExcelColumnDatumHandtekening", 12);

    settings.XMLOutputFilename
        = text("XMLOutputFilename", settings.AppFolder + QStringLiteral("/output.xml"));
    settings.XMLVersie = text("XMLVersie", messageVersionName(MessageVersion::Pain00800102));
}
