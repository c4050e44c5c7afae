#include "core/common/ZelvoraError.h"
#include "core/settings/IniFile.h"
#include "support/FileBytes.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QByteArray utf16(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        char unit[2];
        qToLittleEndian(c.unicode(), unit);
        bytes.append(unit, 2);
    }
    return bytes;
}

const QByteArray noFile;

// A settings file as a person might keep it: a comment, other sections, blank lines between sections.
const QByteArray kept = "; Zelvora\r\n"
                        "[Other]\r\n"
                        "InitgPty_Nm=not this one\r\n"
                        "\r\n"
                        "[Settings]\r\n"
                        "InitgPty_Nm=Old Name\r\n"
                        "ExcelTabSheet=3\r\n"
                        "\r\n"
                        "[Last]\r\n"
                        "Key=value\r\n";

}

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void readString_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString dflt = "default";
        QTest::newRow("no file") << noFile << "Name" << dflt;
        QTest::newRow("no section") << QByteArray("[Other]\r\nName=x\r\n") << "Name" << dflt;
        QTest::newRow("no key") << QByteArray("[Settings]\r\nOther=x\r\n") << "Name" << dflt;
        QTest::newRow("key of a later section")
            << QByteArray("[Settings]\r\nA=1\r\n[Other]\r\nName=x\r\n") << "Name" << dflt;
        QTest::newRow("key before any section") << QByteArray("Name=x\r\n[Settings]\r\n") << "Name" << dflt;
        QTest::newRow("second section of the same name")
            << QByteArray("[Settings]\r\nA=1\r\n[Settings]\r\nName=x\r\n") << "Name" << dflt;
        QTest::newRow("commented out") << QByteArray("[Settings]\r\n;Name=x\r\n") << "Name" << dflt;
        QTest::newRow("line without =") << QByteArray("[Settings]\r\nName\r\n") << "Name" << dflt;
        QTest::newRow("names in any case") << QByteArray("[sETTINGS]\r\nnAME=Acme\r\n") << "Name"
                                           << "Acme";
        QTest::newRow("blanks around header and key")
            << QByteArray(" [ Settings ] \r\n \tName \t= Acme NV \t\r\n") << "Name"
            << "Acme NV";
        QTest::newRow("after the first =") << QByteArray("[Settings]\r\nName=a=b\r\n") << "Name"
                                           << "a=b";
        QTest::newRow("empty value") << QByteArray("[Settings]\r\nName=\r\n") << "Name"
                                     << "";
        QTest::newRow("blank value") << QByteArray("[Settings]\r\nName=  \t\r\n") << "Name"
                                     << "";
        QTest::newRow("first of two") << QByteArray("[Settings]\r\nName=first\r\nname=second\r\n") << "Name"
                                      << "first";
        QTest::newRow("double quotes") << QByteArray("[Settings]\r\nName= \" Acme \" \r\n") << "Name"
                                       << " Acme ";
        QTest::newRow("single quotes") << QByteArray("[Settings]\r\nName='Acme'\r\n") << "Name"
                                       << "Acme";
        QTest::newRow("empty quotes") << QByteArray("[Settings]\r\nName=\"\"\r\n") << "Name"
                                      << "";
        QTest::newRow("one pair only") << QByteArray("[Settings]\r\nName=\"\"Acme\"\"\r\n") << "Name"
                                       << "\"Acme\"";
        QTest::newRow("quotes at both ends only")
            << QByteArray("[Settings]\r\nName=\"A\" or \"B\"\r\n") << "Name"
            << "A\" or \"B";
        QTest::newRow("quotes that differ") << QByteArray("[Settings]\r\nName=\"Acme'\r\n") << "Name"
                                            << "\"Acme'";
        QTest::newRow("lone quote") << QByteArray("[Settings]\r\nName=\"\r\n") << "Name"
                                    << "\"";
        QTest::newRow("line feeds only") << QByteArray("[Settings]\nA=1\nName=Acme\n") << "Name"
                                         << "Acme";
        QTest::newRow("no line end at the end") << QByteArray("[Settings]\r\nName=Acme") << "Name"
                                                << "Acme";
        QTest::newRow("3000 characters")
            << "[Settings]\r\nName=" + QByteArray(2040, 'a') + QByteArray(960, 'b') << "Name"
            << QString(2040, 'a') + QString(7, 'b');

        QTest::newRow("UTF-16") << utf16("[Settings]\r\nName=Café Zoë €\r\n") << "Name"
                                << "Café Zoë €";
        QTest::newRow("UTF-8 with mark")
            << QByteArray("\xEF\xBB\xBF[Settings]\r\nName=Caf\xC3\xA9\r\n") << "Name"
            << "Café";
        QTest::newRow("UTF-8") << QByteArray("[Settings]\r\nName=Caf\xC3\xA9 \xE2\x82\xAC\r\n") << "Name"
                               << "Café €";
        QTest::newRow("Windows-1252") << QByteArray("[Settings]\r\nName=Caf\xE9 \x80 \x93x\x94 \x8A\r\n")
                                      << "Name" << QString::fromUtf8("Café € “x” Š");
        QTest::newRow("Windows-1252 key") << QByteArray("[Settings]\r\nCaf\xE9=yes\r\n") << "Café"
                                          << "yes";
    }
    void readString()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        if (!file.isNull())
            writeFileBytes(path, file);
        QCOMPARE(IniFile(path).ReadString("Settings", key, "default"), expected);
        QCOMPARE(QFileInfo::exists(path), !file.isNull());
    }

    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QByteArray("Other=5") << 2;
        QTest::newRow("empty") << QByteArray("ExcelFirstRow=") << 2;
        QTest::newRow("decimal") << QByteArray("ExcelFirstRow=12") << 12;
        QTest::newRow("leading zeros") << QByteArray("ExcelFirstRow=007") << 7;
        QTest::newRow("plus") << QByteArray("ExcelFirstRow=+7") << 7;
        QTest::newRow("minus") << QByteArray("ExcelFirstRow=-4") << -4;
        QTest::newRow("quoted leading blank") << QByteArray("ExcelFirstRow=\" 12\"") << 12;
        QTest::newRow("quoted trailing blank") << QByteArray("ExcelFirstRow=\"12 \"") << 2;
        QTest::newRow("blank inside") << QByteArray("ExcelFirstRow=1 2") << 2;
        QTest::newRow("word") << QByteArray("ExcelFirstRow=ten") << 2;
        QTest::newRow("fraction") << QByteArray("ExcelFirstRow=3.5") << 2;
        QTest::newRow("sign alone") << QByteArray("ExcelFirstRow=-") << 2;
        QTest::newRow("other digits") << QByteArray("ExcelFirstRow=\xD9\xA3") << 2;
        QTest::newRow("largest") << QByteArray("ExcelFirstRow=2147483647") << 2147483647;
        QTest::newRow("one above largest") << QByteArray("ExcelFirstRow=2147483648") << 2;
        QTest::newRow("smallest") << QByteArray("ExcelFirstRow=-2147483648") << int(-2147483648LL);
        QTest::newRow("one below smallest") << QByteArray("ExcelFirstRow=-2147483649") << 2;
        QTest::newRow("eleven digits") << QByteArray("ExcelFirstRow=12345678901") << 2;
        QTest::newRow("0x") << QByteArray("ExcelFirstRow=0x0A") << 10;
        QTest::newRow("0X") << QByteArray("ExcelFirstRow=0Xa") << 10;
        QTest::newRow("dollar") << QByteArray("ExcelFirstRow=$A") << 10;
        QTest::newRow("x") << QByteArray("ExcelFirstRow=x1f") << 31;
        QTest::newRow("X") << QByteArray("ExcelFirstRow=X1F") << 31;
        QTest::newRow("minus 0x") << QByteArray("ExcelFirstRow=-0x10") << -16;
        QTest::newRow("minus dollar") << QByteArray("ExcelFirstRow=-$A") << -10;
        QTest::newRow("0x alone") << QByteArray("ExcelFirstRow=0x") << 2;
        QTest::newRow("dollar alone") << QByteArray("ExcelFirstRow=$") << 2;
        QTest::newRow("not a hex digit") << QByteArray("ExcelFirstRow=0x1G") << 2;
        QTest::newRow("eight hex digits all set") << QByteArray("ExcelFirstRow=0xFFFFFFFF") << -1;
        QTest::newRow("eight hex digits sign bit")
            << QByteArray("ExcelFirstRow=$80000000") << int(-2147483648LL);
        QTest::newRow("nine hex digits") << QByteArray("ExcelFirstRow=0x100000000") << 2;
        QTest::newRow("nine hex digits, small value") << QByteArray("ExcelFirstRow=$00000000A") << 2;
    }
    void readInteger()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, "[Settings]\r\n" + line + "\r\n");
        QCOMPARE(IniFile(path).ReadInteger("settings", "excelfirstrow", 2), expected);
    }

    void writeString_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QByteArray replaced = kept;
        replaced.replace("InitgPty_Nm=Old Name", "InitgPty_Nm=New Name");
        QTest::newRow("replace in place") << kept << "Settings"
                                          << "InitgPty_Nm"
                                          << "New Name" << replaced;
        QTest::newRow("replace, names in another case") << kept << "SETTINGS"
                                                        << "initgpty_nm"
                                                        << "New Name" << replaced;
        QByteArray appended = kept;
        appended.replace("ExcelTabSheet=3\r\n", "ExcelTabSheet=3\r\nExcelFirstRow=5\r\n");
        QTest::newRow("append behind the last key") << kept << "Settings"
                                                    << "ExcelFirstRow"
                                                    << "5" << appended;
        QTest::newRow("new section at the end") << kept << "Extra"
                                                << "Key"
                                                << "v" << kept + "[Extra]\r\nKey=v\r\n";

        QTest::newRow("replace only the value") << QByteArray("[Settings]\r\n  Name = old\r\n") << "Settings"
                                                << "Name"
                                                << "new" << QByteArray("[Settings]\r\n  Name =new\r\n");
        QTest::newRow("replace the first of two") << QByteArray("[Settings]\nName=1\nName=2\n") << "Settings"
                                                  << "Name"
                                                  << "3" << QByteArray("[Settings]\nName=3\nName=2\n");
        QTest::newRow("section without keys") << QByteArray("[Settings]\r\n\r\n[Last]\r\n") << "Settings"
                                              << "Name"
                                              << "x" << QByteArray("[Settings]\r\nName=x\r\n\r\n[Last]\r\n");
        QTest::newRow("trailing comment stays behind")
            << QByteArray("[Settings]\nA=1\n\n; about Last\n[Last]\n") << "Settings"
            << "B"
            << "2" << QByteArray("[Settings]\nA=1\nB=2\n\n; about Last\n[Last]\n");
        QTest::newRow("no line end at the end") << QByteArray("[Settings]\nA=1") << "Settings"
                                                << "B"
                                                << "2" << QByteArray("[Settings]\nA=1\nB=2\n");
        QTest::newRow("line feeds stay line feeds") << QByteArray("[Other]\nA=1\n") << "Settings"
                                                    << "B"
                                                    << "2" << QByteArray("[Other]\nA=1\n[Settings]\nB=2\n");
        QTest::newRow("empty value") << QByteArray("[Settings]\r\nA=1\r\n") << "Settings"
                                     << "A"
                                     << "" << QByteArray("[Settings]\r\nA=\r\n");

        QTest::newRow("new file") << noFile << "Settings"
                                  << "Name"
                                  << "Café €" << QByteArray("[Settings]\nName=Caf\xC3\xA9 \xE2\x82\xAC\n");
        QTest::newRow("empty file") << QByteArray("") << "Settings"
                                    << "Name"
                                    << "x" << QByteArray("[Settings]\nName=x\n");
        QTest::newRow("UTF-16 stays UTF-16")
            << utf16("[Other]\r\nA=Zoë\r\n[Settings]\r\nName=Old\r\n") << "Settings"
            << "Name"
            << "Café €" << utf16("[Other]\r\nA=Zoë\r\n[Settings]\r\nName=Café €\r\n");
        QTest::newRow("UTF-16 new section") << utf16("[Other]\r\nA=1\r\n") << "Settings"
                                            << "Name"
                                            << "Zoë" << utf16("[Other]\r\nA=1\r\n[Settings]\r\nName=Zoë\r\n");
        QTest::newRow("UTF-16 cut off inside a unit") << utf16("[Settings]\r\nA=1\r\n") + 'x' << "Settings"
                                                      << "B"
                                                      << "2" << utf16("[Settings]\r\nA=1\r\nB=2\r\n") + 'x';
        QTest::newRow("UTF-16 cut off inside a unit, no line end")
            << utf16("[Settings]\r\nA=1") + 'x' << "Settings"
            << "B"
            << "2" << utf16("[Settings]\r\nA=1\r\nB=2\r\n") + 'x';
        QTest::newRow("UTF-8 keeps its mark")
            << QByteArray("\xEF\xBB\xBF[Settings]\r\nName=x\r\n") << "Settings"
            << "Name"
            << "é" << QByteArray("\xEF\xBB\xBF[Settings]\r\nName=\xC3\xA9\r\n");
        QTest::newRow("plain ASCII is UTF-8") << QByteArray("[Settings]\r\nName=x\r\n") << "Settings"
                                              << "Name"
                                              << "é" << QByteArray("[Settings]\r\nName=\xC3\xA9\r\n");
        QTest::newRow("Windows-1252 stays Windows-1252")
            << QByteArray("[Other]\r\nA=\xE9\x81\x8D\r\n[Settings]\r\nName=Caf\xE9\r\n") << "Settings"
            << "Name" << QString::fromUtf8("Zoë € “x”")
            << QByteArray("[Other]\r\nA=\xE9\x81\x8D\r\n[Settings]\r\nName=Zo\xEB \x80 \x93x\x94\r\n");
        QTest::newRow("Windows-1252 ending inside what would be a UTF-8 character")
            << QByteArray("[Settings]\nA=\xEF") << "Settings"
            << "B" << QString::fromUtf8("Zoë") << QByteArray("[Settings]\nA=\xEF\nB=Zo\xEB\n");
        QTest::newRow("Windows-1252 cannot hold it")
            << QByteArray("[Settings]\r\nName=Caf\xE9\r\n") << "Settings"
            << "Name" << QString::fromUtf8("Łódź 😀")
            << QByteArray("[Settings]\r\nName=?\xF3"
                          "dz ?\r\n");
    }
    void writeString()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        if (!before.isNull())
            writeFileBytes(path, before);
        const IniFile ini(path);
        ini.WriteString(section, key, value);
        QCOMPARE(readFileBytes(path), after);
    }

    void writesKeysInTheOrderWritten()
    {
        QTemporaryDir dir;
        const IniFile ini(dir.filePath("Zelvora.ini"));
        ini.WriteString("Settings", "InitgPty_Nm", "Acme");
        ini.WriteInteger("Settings", "ExcelTabSheet", -4);
        ini.WriteInteger("Settings", "ExcelFirstRow", 2147483647);
        ini.WriteString("Settings", "InitgPty_Nm", "Acme NV");
        ini.WriteString("Settings", "Excelfilename", "/data/debtors.xlsx");
        QCOMPARE(readFileBytes(ini.path()),
            QByteArray("[Settings]\n"
                       "InitgPty_Nm=Acme NV\n"
                       "ExcelTabSheet=-4\n"
                       "ExcelFirstRow=2147483647\n"
                       "Excelfilename=/data/debtors.xlsx\n"));
        QCOMPARE(ini.ReadInteger("Settings", "ExcelTabSheet", 1), -4);
    }

    void valuesComeBackByTheReadingRules_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("blanks at both ends") << "  Acme NV  "
                                             << "Acme NV";
        QTest::newRow("wrapped in quotes") << "'Acme NV'"
                                           << "Acme NV";
        QTest::newRow("3000 characters") << QString(3000, 'x') << QString(2047, 'x');
    }
    void valuesComeBackByTheReadingRules()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QTemporaryDir dir;
        const IniFile ini(dir.filePath("Zelvora.ini"));
        ini.WriteString("Settings", "InitgPty_Nm", written);
        QCOMPARE(ini.ReadString("Settings", "InitgPty_Nm", "default"), read);
    }

#ifndef Q_OS_WIN
    // Windows keeps a file's attributes and access rules instead, which test_platform checks.
    void replaceKeepsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, kept);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        IniFile(path).WriteString("Settings", "InitgPty_Nm", "New");
        const QFile::Permissions asUser = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(path) & ~asUser, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
#endif

    void failedWriteLeavesFileAsItWas_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("read-only file") << "read-only file";
        QTest::newRow("directory of that name") << "directory";
        QTest::newRow("missing folder") << "missing folder";
#ifndef Q_OS_WIN
        QTest::newRow("folder of the kernel") << "proc";
#endif
    }
    void failedWriteLeavesFileAsItWas()
    {
        QFETCH(QString, situation);
        QTemporaryDir dir;
        QString path = dir.filePath("Zelvora.ini");
        if (situation == "read-only file") {
            writeFileBytes(path, kept);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        } else if (situation == "directory") {
            QVERIFY(QDir(dir.path()).mkdir("Zelvora.ini"));
        } else if (situation == "missing folder") {
            path = dir.filePath("missing/Zelvora.ini");
        } else {
            path = "/proc/Zelvora.ini";
        }

        const IniFile ini(path);
        try {
            ini.WriteString("Settings", "InitgPty_Nm", "New");
            QFAIL("no error for a settings file that cannot be written");
        } catch (const ZelvoraError& error) {
            QCOMPARE(error.message(), "Unable to write to " + path);
        }
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, ini.WriteInteger("Settings", "ExcelTabSheet", 1));

        if (situation == "read-only file")
            QCOMPARE(readFileBytes(path), kept);
        if (situation == "directory")
            QVERIFY(QFileInfo(path).isDir());
        if (situation == "missing folder")
            QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }

    // Several keys in one writing of the file come out as the same keys written one by one.
    void severalKeysAtOnce_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("both present")
            << QByteArray("[Settings]\r\nExcelfilename=a\r\nXMLOutputFilename=b\r\n");
        QTest::newRow("present in the other order")
            << QByteArray("[Settings]\nXMLOutputFilename=b\nX=1\nexcelfilename=a\n[Last]\nK=v\n");
        QTest::newRow("one present") << QByteArray(
            "[Settings]\r\nXMLOutputFilename=b\r\nA=1\r\n\r\n[Last]\r\n");
        QTest::newRow("neither present") << kept;
        QTest::newRow("no section") << QByteArray("[Other]\r\nA=1");
        QTest::newRow("no file") << noFile;
        QTest::newRow("UTF-16") << utf16("[Settings]\r\nXMLOutputFilename=b\r\n");
    }
    void severalKeysAtOnce()
    {
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        const IniFile oneByOne(dir.filePath("one.ini"));
        const IniFile atOnce(dir.filePath("both.ini"));
        if (!before.isNull()) {
            writeFileBytes(oneByOne.path(), before);
            writeFileBytes(atOnce.path(), before);
        }
        oneByOne.WriteString("Settings", "Excelfilename", "/data/lijst.xlsx");
        oneByOne.WriteString("Settings", "XMLOutputFilename", "/data/incasso é.xml");
        atOnce.writeStrings("Settings",
            { { "Excelfilename", "/data/lijst.xlsx" }, { "XMLOutputFilename", "/data/incasso é.xml" } });
        QCOMPARE(readFileBytes(atOnce.path()), readFileBytes(oneByOne.path()));
        const IniSectionValues values
            = atOnce.readSection("Settings", { "Excelfilename", "XMLOutputFilename" });
        QCOMPARE(values.ReadString("Excelfilename", {}), "/data/lijst.xlsx");
        QCOMPARE(values.ReadString("XMLOutputFilename", {}), "/data/incasso é.xml");
    }

    // A line break would end the value's line and start another: a new section, a key of its own.
    void lineBreakInAValueIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("line feed") << "/data/lijst\n[Oud]\n.xlsx";
        QTest::newRow("carriage return") << "/data/lijst\r.xlsx";
        QTest::newRow("both") << "a\r\nExcelColumnNaam=9";
    }
    void lineBreakInAValueIsRefused()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, kept);
        const IniFile ini(path);
        try {
            ini.writeStrings(
                "Settings", { { "XMLOutputFilename", "/data/out.xml" }, { "Excelfilename", value } });
            QFAIL("a value with a line break was written");
        } catch (const ZelvoraError& error) {
            QCOMPARE(error.message(), "Unable to write to " + path);
        }
        QCOMPARE(readFileBytes(path), kept);
    }

    // Reading a pipe or a device would never end or never stop growing; a folder holds no settings.
    void notAFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device") << "device";
        QTest::newRow("folder") << "folder";
    }
    void notAFileIsRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        if (kind == "pipe") {
            if (!makePipe(path))
                QSKIP("this system has no pipe that stands in a folder");
        } else if (kind == "device" && !makeZeroDevice(path))
            QSKIP("needs root, to make a device");
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("Zelvora.ini"));
        const IniFile ini(path);
        try {
            ini.ReadString("Settings", "InitgPty_Nm", "default");
            QFAIL("a settings file that is no file was read");
        } catch (const ZelvoraError& error) {
            QCOMPARE(error.message(), "Het instellingenbestand \"" + path + "\" is geen gewoon bestand");
        }
        try {
            ini.WriteString("Settings", "InitgPty_Nm", "New");
            QFAIL("a settings file that is no file was written");
        } catch (const ZelvoraError& error) {
            QCOMPARE(error.message(), "Unable to write to " + path);
        }
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    }

    // Whatever the size, every line stays as it was and the keys come and go in one pass each.
    void largeFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray shortLines = QByteArray("regel=een korte notitie\r\n").repeated(400'000);
        const QByteArray longLine = "regel=" + QByteArray(10'000'000, 'x') + "\r\n";
        QTest::newRow("short lines after the section") << "[Settings]\r\nA=1\r\n[Notities]\r\n"
                + shortLines << "[Settings]\r\nA=1\r\nExcelfilename=/l.xlsx\r\n[Notities]\r\n" + shortLines;
        QTest::newRow("short lines in the section")
            << "[Settings]\r\n" + shortLines + "Excelfilename=x\r\n"
            << "[Settings]\r\n" + shortLines + "Excelfilename=/l.xlsx\r\n";
        QTest::newRow("one long line")
            << "[Settings]\r\n" + longLine << "[Settings]\r\n" + longLine + "Excelfilename=/l.xlsx\r\n";
        QTest::newRow("one long value") << "[Settings]\r\nExcelfilename=" + QByteArray(10'000'000, 'x')
                + "\r\n" << QByteArray("[Settings]\r\nExcelfilename=/l.xlsx\r\n");
    }
    void largeFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const IniFile ini(dir.filePath("Zelvora.ini"));
        writeFileBytes(ini.path(), before);
        ini.WriteString("Settings", "Excelfilename", "/l.xlsx");
        QVERIFY(readFileBytes(ini.path()) == after);
        QCOMPARE(ini.ReadString("Settings", "Excelfilename", {}), "/l.xlsx");
    }

    // Two updaters of one settings file at once lose none of each other's keys. Threads, each opening the
    // file and its lock on its own, take turns as two processes do.
    void twoUpdatersOfOneFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        constexpr int writes = 60;
        std::vector<std::thread> updaters;
        for (const char* key : { "Excelfilename", "XMLOutputFilename" }) {
            updaters.emplace_back([&path, key] {
                for (int i = 1; i <= writes; ++i)
                    IniFile(path).WriteString("Settings", QLatin1String(key), QString::number(i));
            });
        }
        for (std::thread& updater : updaters)
            updater.join();
        const IniFile ini(path);
        QCOMPARE(ini.ReadString("Settings", "Excelfilename", {}), QString::number(writes));
        QCOMPARE(ini.ReadString("Settings", "XMLOutputFilename", {}), QString::number(writes));
    }

#ifdef Q_OS_LINUX
    // An update waits while another holds the folder's lock, then reads the file as that one left it: the
    // change made meanwhile is kept.
    void changeMadeWhileWaitingIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, "[Settings]\r\nInitgPty_Nm=Oud\r\n");
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0);
        QCOMPARE(::flock(folder, LOCK_EX), 0);
        int started[2];
        QCOMPARE(::pipe(started), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(folder);
            (void)::write(started[1], "x", 1);
            IniFile(path).WriteString("Settings", "XMLOutputFilename", "/tmp/incasso.xml");
            ::_exit(0);
        }
        char byte;
        QCOMPARE(::read(started[0], &byte, 1), ssize_t(1));
        // Let the child reach the lock; what follows holds whether it has or not.
        QTest::qWait(200);
        writeFileBytes(path, "[Settings]\r\nInitgPty_Nm=Nieuw\r\n");
        ::close(folder);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(readFileBytes(path),
            QByteArray("[Settings]\r\nInitgPty_Nm=Nieuw\r\nXMLOutputFilename=/tmp/incasso.xml\r\n"));
    }
#endif
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
