#include "core/common/ZelvoraError.h"
#include "core/settings/AppSettings.h"
#include "support/FileBytes.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fourteen layout integers in the order of the settings table.
QList<qint32> layoutOf(const TAppSettings& s)
{
    return { s.ExcelTabSheet, s.ExcelFirstRow, s.ExcelColumnKlantID, s.ExcelColumnNaam, s.ExcelColumnAdres1,
        s.ExcelColumnAdres2, s.ExcelColumnLand, s.ExcelColumnDOM80, s.ExcelColumnIBAN, s.ExcelColumnBIC,
        s.ExcelColumnBedrag, s.ExcelColumnType, s.ExcelColumnBetaalRef, s.ExcelColumnDatumHandtekening };
}

}

class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void appFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("settingsFile");
        QTest::newRow("nested") << "/opt/zelvora/bin/zelvora"
                                << "/opt/zelvora/bin"
                                << "/opt/zelvora/bin/Zelvora.ini";
        QTest::newRow("one level") << "/tools/zelvora"
                                   << "/tools"
                                   << "/tools/Zelvora.ini";
        QTest::newRow("root folder") << "/zelvora"
                                     << ""
                                     << "/Zelvora.ini";
        QTest::newRow("blank in a folder name") << "/home/an/Mijn programma's/zelvora"
                                                << "/home/an/Mijn programma's"
                                                << "/home/an/Mijn programma's/Zelvora.ini";
    }
    void appFolder()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, settingsFile);
        QCOMPARE(appFolderOf(program), folder);
        QCOMPARE(settingsFilePath(appFolderOf(program)), settingsFile);
    }

    // A Zelvora.ini beside the program wins (the portable form); else the user's folders, the configuration
    // folder made for the first save.
    void settingsLocation_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("portable");
        QTest::newRow("nothing beside the program") << "" << false;
        QTest::newRow("a settings file beside it") << "file" << true;
        // Reported as what it is when read, rather than passed over for another file.
        QTest::newRow("a folder of that name beside it") << "folder" << true;
        QTest::newRow("a broken link of that name") << "broken link" << true;
    }
    void settingsLocation()
    {
        QFETCH(QString, beside);
        QFETCH(bool, portable);
        QTemporaryDir dir;
        const QString program = dir.filePath("bin/zelvora");
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        const QString besideFile = dir.filePath("bin/Zelvora.ini");
        if (beside == "file")
            writeFileBytes(besideFile, "[Settings]\n");
        else if (beside == "folder")
            QVERIFY(QDir().mkpath(besideFile));
        else if (beside == "broken link")
            QVERIFY(QFile::link(dir.filePath("gone.ini"), besideFile));
        const UserFolders user { dir.filePath("home/.config/zelvora"), dir.filePath("home/Documenten"),
            dir.filePath("home/.local/share/zelvora") };

        TAppSettings settings;
        locateSettings(settings, program, user);
        QCOMPARE(settings.AppFolder, dir.filePath("bin"));
        QCOMPARE(settings.SettingsFile, portable ? besideFile : user.configuration + "/Zelvora.ini");
        QCOMPARE(settings.DocumentsFolder, portable ? dir.filePath("bin") : user.documents);
        // The history lives beside a portable settings file, else in the user's data folder.
        QCOMPARE(historyFilePath(settings.SettingsFile, user),
            portable ? dir.filePath("bin/historiek.sqlite") : user.data + "/historiek.sqlite");
        QCOMPARE(QFileInfo(user.configuration).isDir(), !portable);
        if (!portable) {
#ifndef Q_OS_WIN
            // On Windows the user's own folder of application data is private to him already.
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QCOMPARE(QFileInfo(user.configuration).permissions() & others, QFile::Permissions());
#endif
            QVERIFY(!QFileInfo::exists(settings.SettingsFile));
        }
    }

#ifdef Q_OS_WIN
    // The roaming application data as %APPDATA% names it, which a domain's policy may move.
    void userFoldersFollowTheSystem()
    {
        QTemporaryDir appData;
        qputenv("APPDATA", QDir::toNativeSeparators(appData.path()).toUtf8());
        QCOMPARE(userFolders().configuration, appData.filePath("Zelvora"));
        QVERIFY(QFileInfo(userFolders().documents).isDir());
    }
#else
    // The desktop's rules: XDG_CONFIG_HOME, the documents folder the desktop names (a Dutch desktop's
    // "Documenten"), and the home folder when that folder is missing.
    void userFoldersFollowTheDesktop()
    {
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("instellingen").toUtf8());
        QCOMPARE(userFolders().configuration, home.filePath("instellingen/zelvora"));
        QCOMPARE(userFolders().documents, home.path());
        QVERIFY(QDir(home.path()).mkdir("Documents"));
        QCOMPARE(userFolders().documents, home.filePath("Documents"));

        QVERIFY(QDir(home.path()).mkpath("instellingen"));
        writeFileBytes(
            home.filePath("instellingen/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
        QCOMPARE(userFolders().documents, home.path());
        QVERIFY(QDir(home.path()).mkdir("Documenten"));
        QCOMPARE(userFolders().documents, home.filePath("Documenten"));
    }
#endif

    void defaultsWithoutFile()
    {
        QTemporaryDir dir;
        TAppSettings settings;
        settings.DocumentsFolder = dir.path();
        const QString path = settingsFilePath(dir.path());
        ReadSettings(settings, path);

        QCOMPARE(settings.DocumentsFolder, dir.path());
        QCOMPARE(settings.InitgPty_Nm, "Uw Bedrijfsnaam");
        QCOMPARE(settings.InitgPty_Id, "0123456789");
        QCOMPARE(settings.Cdtr_Nm, "Uw Bedrijfsnaam");
        QCOMPARE(settings.Cdtr_PstlAdr_Ctry, "BE");
        QCOMPARE(settings.Cdtr_PstlAdr_AdrLine1, "Straatnaam");
        QCOMPARE(settings.Cdtr_PstlAdr_AdrLine2, "Gemeente");
        QCOMPARE(settings.CdtrAcct_Id_IBAN, "Uw IBAN");
        QCOMPARE(settings.CdtrAgt_FinInstnId_BIC, "Uw BIC");
        QCOMPARE(settings.CdtrSchmeId_Id_PrvtId_Othr_Id, "BE32ZZZ0000000000");
        QCOMPARE(settings.Excelfilename, "");
        QCOMPARE(layoutOf(settings), (QList<qint32> { 1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
        QCOMPARE(settings.XMLOutputFilename, dir.path() + "/output.xml");
        QCOMPARE(settings.XMLVersie, "pain.008.001.08");
        QVERIFY(!QFileInfo::exists(path));
    }

    void everyKeyFromFile()
    {
        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        const QByteArray file = "[Settings]\r\n"
                                "InitgPty_Nm=Acme NV\r\n"
                                "InitgPty_Id=0987654321\r\n"
                                "Cdtr_PstlAdr_Ctry=NL\r\n"
                                "Cdtr_PstlAdr_AdrLine1=Kerkstraat 1\r\n"
                                "Cdtr_PstlAdr_AdrLine2=1000 Brussel\r\n"
                                "CdtrAcct_Id_IBAN=BE68539007547034\r\n"
                                "CdtrAgt_FinInstnId_BIC=GEBABEBB\r\n"
                                "CdtrSchmeId_Id_PrvtId_Othr_Id=BE69ZZZ0123456789\r\n"
                                "ExcelTabSheet=21\r\n"
                                "ExcelFirstRow=22\r\n"
                                "ExcelColumnKlantID=23\r\n"
                                "ExcelColumnNaam=24\r\n"
                                "ExcelColumnAdres1=25\r\n"
                                "ExcelColumnAdres2=26\r\n"
                                "ExcelColumnLand=27\r\n"
                                "ExcelColumnDOM80=28\r\n"
                                "ExcelColumnIBAN=29\r\n"
                                "ExcelColumnBIC=30\r\n"
                                "ExcelColumnBedrag=31\r\n"
                                "ExcelColumnType=32\r\n"
                                "ExcelColumnBetaalRef=33\r\n"
                                "ExcelColumnDatumHandtekening=34\r\n"
                                "Excelfilename=/data/debiteuren.xlsx\r\n"
                                "XMLOutputFilename=/data/out.xml\r\n"
                                "XMLVersie=pain.008.001.08\r\n";
        writeFileBytes(path, file);
        TAppSettings settings;
        settings.DocumentsFolder = dir.path();
        ReadSettings(settings, path);

        QCOMPARE(settings.InitgPty_Nm, "Acme NV");
        QCOMPARE(settings.Cdtr_Nm, "Acme NV");
        QCOMPARE(settings.InitgPty_Id, "0987654321");
        QCOMPARE(settings.Cdtr_PstlAdr_Ctry, "NL");
        QCOMPARE(settings.Cdtr_PstlAdr_AdrLine1, "Kerkstraat 1");
        QCOMPARE(settings.Cdtr_PstlAdr_AdrLine2, "1000 Brussel");
        QCOMPARE(settings.CdtrAcct_Id_IBAN, "BE68539007547034");
        QCOMPARE(settings.CdtrAgt_FinInstnId_BIC, "GEBABEBB");
        QCOMPARE(settings.CdtrSchmeId_Id_PrvtId_Othr_Id, "BE69ZZZ0123456789");
        QCOMPARE(settings.Excelfilename, "/data/debiteuren.xlsx");
        QCOMPARE(
            layoutOf(settings), (QList<qint32> { 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34 }));
        QCOMPARE(settings.XMLOutputFilename, "/data/out.xml");
        QCOMPARE(settings.XMLVersie, "pain.008.001.08");
        QCOMPARE(readFileBytes(path), file);
    }

    // The example settings in each encoding a settings file may have give the same record.
    void sameRecordInEveryEncoding_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("UTF-8 with mark, other section first") << "utf8_bom.ini";
        QTest::newRow("UTF-16") << "utf16.ini";
        QTest::newRow("Windows-1252") << "windows1252.ini";
    }
    void sameRecordInEveryEncoding()
    {
        QFETCH(QString, file);
        TAppSettings settings;
        ReadSettings(settings, QStringLiteral(ZELVORA_FIXTURES "/settings/") + file);
        QCOMPARE(settings.InitgPty_Nm, QString::fromUtf8("Café Zoë € “x”"));
        QCOMPARE(settings.Cdtr_Nm, settings.InitgPty_Nm);
        QCOMPARE(settings.CdtrSchmeId_Id_PrvtId_Othr_Id, "BE32ZZZ0123456789");
        QCOMPARE(layoutOf(settings), (QList<qint32> { 1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
    }

    // A settings file that cannot be read leaves the record as it was.
    void unreadableFileChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        if (!makePipe(path))
            QSKIP("this system has no pipe that stands in a folder");
        TAppSettings settings;
        settings.InitgPty_Nm = "Before";
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, ReadSettings(settings, path));
        QCOMPARE(settings.InitgPty_Nm, "Before");
        QCOMPARE(settings.ExcelTabSheet, 0);
    }

    // A file from before the choice of version means the 2019 version; one that names the 2009 version keeps
    // it.
    void messageVersionOfAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        QTest::newRow("no XMLVersie")
            << QByteArray("[Settings]\r\nInitgPty_Nm=Sport vzw\r\n") << "pain.008.001.08";
        QTest::newRow("the 2009 version")
            << QByteArray("[Settings]\r\nXMLVersie=pain.008.001.02\r\n") << "pain.008.001.02";
    }
    void messageVersionOfAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, version);
        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        writeFileBytes(path, bytes);
        TAppSettings settings;
        ReadSettings(settings, path);
        QCOMPARE(settings.XMLVersie, version);
    }

    void emptyAndBadValues()
    {
        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        writeFileBytes(path,
            "[settings]\n"
            "initgpty_nm=\n"
            "ExcelFirstRow=\n"
            "ExcelTabSheet=ten\n"
            "ExcelColumnNaam=0x0A\n"
            "ExcelColumnIBAN=-4\n"
            "XMLOutputFilename=\n"
            "XMLVersie=pain.008.001.03\n");
        TAppSettings settings;
        settings.DocumentsFolder = dir.path();
        ReadSettings(settings, path);
        QCOMPARE(settings.InitgPty_Nm, "");
        QCOMPARE(settings.Cdtr_Nm, "");
        QCOMPARE(settings.ExcelFirstRow, 2);
        QCOMPARE(settings.ExcelTabSheet, 1);
        QCOMPARE(settings.ExcelColumnNaam, 10);
        QCOMPARE(settings.ExcelColumnIBAN, -4);
        QCOMPARE(settings.XMLOutputFilename, "");
        // Read as it stands; the generate command refuses it among the creditor's parameters.
        QCOMPARE(settings.XMLVersie, "pain.008.001.03");
        QCOMPARE(settings.InitgPty_Id, "0123456789");
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "test_appsettings.moc"
