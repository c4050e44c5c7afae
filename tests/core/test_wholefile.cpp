#include "core/common/WholeFile.h"
#include "core/common/ZelvoraError.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

}

class TestWholeFile : public QObject
{
    Q_OBJECT
private slots:
    void createsNewFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.ini");
        const mode_t mask = ::umask(022);
        writeFileWhole(path, "line one\r\nline two\r\n");
        ::umask(mask);
        QCOMPARE(readFileBytes(path), QByteArray("line one\r\nline two\r\n"));
        QCOMPARE(modeOf(path), mode_t(0644));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "new.ini" });
    }

    void replaceKeepsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group readable") << 0640;
        QTest::newRow("executable") << 0755;
    }
    void replaceKeepsPermissions()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        writeFileBytes(path, "old contents that are longer than the new ones");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        writeFileWhole(path, "new");
        QCOMPARE(readFileBytes(path), QByteArray("new"));
        QCOMPARE(modeOf(path), mode_t(mode));
    }

    void writesThroughSymbolicLink()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.ini");
        const QString link = dir.filePath("link.ini");
        writeFileBytes(real, "old");
        QVERIFY(QFile::link(real, link));
        writeFileWhole(link, "new");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFileBytes(real), QByteArray("new"));
    }

    void failureLeavesTargetAsItWas_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << "read-only file"
                                        << "geen toegang";
        QTest::newRow("directory of that name") << "directory"
                                                << "het is een map";
        QTest::newRow("missing folder") << "missing folder"
                                        << "het bestand of de map bestaat niet";
        QTest::newRow("folder of the kernel") << "proc"
                                              << "";
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "geen toegang";
    }
    void failureLeavesTargetAsItWas()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath("target.ini");
        const QByteArray before = "untouched\r\n";
        if (situation == "read-only file") {
            writeFileBytes(path, before);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        } else if (situation == "directory") {
            QVERIFY(QDir(dir.path()).mkdir("target.ini"));
        } else if (situation == "missing folder") {
            path = dir.filePath("missing/target.ini");
        } else if (situation == "proc") {
            path = "/proc/zelvora-target.ini";
        } else if (situation == "read-only folder") {
            if (::geteuid() == 0)
                QSKIP("root writes into any folder");
            writeFileBytes(path, before);
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }

        try {
            writeFileWhole(path, "replacement");
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFAIL("no error for a target that cannot be written");
        } catch (const ZelvoraError& error) {
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QVERIFY2(
                error.message().startsWith("Unable to write to " + path + ": "), qPrintable(error.message()));
            QVERIFY2(error.message().endsWith(reason), qPrintable(error.message()));
        }

        if (situation == "read-only file" || situation == "read-only folder")
            QCOMPARE(readFileBytes(path), before);
        if (situation == "directory")
            QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            situation == "missing folder" || situation == "proc" ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_wholefile.moc"
