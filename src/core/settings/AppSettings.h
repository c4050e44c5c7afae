#pragma once

#include "core/sepa/MessageVersion.h"

#include <QString>
#include <QtGlobal>

// The settings record: creditor data, workbook layout, the last file names and the recent workbooks.
// Fields are named after their keys in the settings file.
struct TAppSettings
{
    QString AppFolder; // the folder of the program file
    QString SettingsFile; // the settings file in use (see locateSettings)
    QString DocumentsFolder; // where the output is proposed
    QString InitgPty_Nm;
    QString InitgPty_Id;
    QString Cdtr_Nm;
    QString Cdtr_PstlAdr_Ctry;
    QString Cdtr_PstlAdr_AdrLine1;
    QString Cdtr_PstlAdr_AdrLine2;
    QString CdtrAcct_Id_IBAN;
    QString CdtrAgt_FinInstnId_BIC;
    QString CdtrSchmeId_Id_PrvtId_Othr_Id;
    QString Excelfilename;
    qint32 ExcelTabSheet = 0;
    qint32 ExcelFirstRow = 0;
    qint32 ExcelColumnKlantID = 0;
    qint32 ExcelColumnNaam = 0;
    qint32 ExcelColumnAdres1 = 0;
    qint32 ExcelColumnAdres2 = 0;
    qint32 ExcelColumnLand = 0;
    qint32 ExcelColumnDOM80 = 0;
    qint32 ExcelColumnIBAN = 0;
    qint32 ExcelColumnBIC = 0;
    qint32 ExcelColumnBedrag = 0;
    qint32 ExcelColumnType = 0;
    qint32 ExcelColumnBetaalRef = 0;
    qint32 ExcelColumnDatumHandtekening = 0;
    QString XMLOutputFilename;
    QString XMLVersie; // the message version written, by name
    // The last workbooks a file was made from or that were made new, newest first (see RecentWorkbooks.h).
    QString RecentWorkbook1;
    QString RecentWorkbook2;
    QString RecentWorkbook3;
    QString RecentWorkbook4;
    QString RecentWorkbook5;
};

// The process-wide record of the desktop program and the command-line tool.
extern TAppSettings AppSettings;

// The folder of a program file, without a trailing "/".
QString appFolderOf(const QString& programFilePath);

// AppFolder + "/Zelvora.ini".
QString settingsFilePath(const QString& appFolder);

// The user's folders where the settings, the collection history and documents go when no settings file stands
// beside the program.
struct UserFolders
{
    QString configuration;
    QString documents;
    QString data;
};

// This user's folders by the desktop's rules (XDG): the "zelvora" folder in the configuration folder
// (~/.config/zelvora), the documents folder, or the home folder when there is none, and the "zelvora" folder
// in the data folder (~/.local/share/zelvora).
UserFolders userFolders();

// Sets AppFolder from the program file, then SettingsFile and DocumentsFolder: a Zelvora.ini beside the
// program wins (the portable form: settings and proposed output beside it); else Zelvora.ini in
// user.configuration, which is made when missing so that the first save can create the file, and the output
// in user.documents.
void locateSettings(TAppSettings& settings, const QString& programFilePath, const UserFolders& user);

// Where the collection history (historiek.sqlite) of the settings file at settingsFile lives: in user.data
// for the user's own settings file in user.configuration; beside any other (the portable form, or a file
// named on the command line), so that each copy of the settings keeps the history of its own files.
QString historyFilePath(const QString& settingsFile, const UserFolders& user);

// Loads every field but AppFolder, SettingsFile and DocumentsFolder from the settings file at iniPath, read
// once (defaults where a key is missing: the output in DocumentsFolder, without XMLVersie the 2019 version).
// Never writes the file and validates nothing. Throws ZelvoraError, the record unchanged, when the path names
// something that is not a file or the file cannot be read.
void ReadSettings(TAppSettings& settings, const QString& iniPath);

// The version that the settings choose (XMLVersie). Throws ZelvoraError, naming the versions there are, when
// it names none; the generate command refuses such settings among the creditor's parameters before it gets
// here.
MessageVersion chosenMessageVersion(const TAppSettings& settings);
