#include "core/platform/SystemErrorReason.h"
#include "core/platform/WholeFile.h"
#include "core/spreadsheet/Workbook.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The errno of opening path with the flags, writing a byte when it opens; 0 when both succeed.
int failureOf(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const int error = ::write(fd, "x", 1) < 0 ? errno : 0;
    ::close(fd);
    return error;
}

} // namespace

class TestSystemReason : public QObject
{
    Q_OBJECT
private slots:
    void commonCausesInDutch_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing"
                                      << "het bestand of de map bestaat niet";
        QTest::newRow("a folder") << "folder"
                                  << "het is een map";
        QTest::newRow("a file without write permission") << "read-only file"
                                                         << "geen toegang";
        QTest::newRow("disk full") << "full"
                                   << "de schijf is vol";
    }
    void commonCausesInDutch()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        int error = 0;
        if (situation == "missing") {
            error = failureOf(dir.filePath("absent.xlsx"), O_RDONLY);
        } else if (situation == "folder") {
            error = failureOf(dir.path(), O_WRONLY);
        } else if (situation == "read-only file") {
            if (::geteuid() == 0)
                QSKIP("root may write any file");
            const QString path = dir.filePath("locked.xml");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
            error = failureOf(path, O_WRONLY);
        } else if (situation == "full") {
            if (!QFile::exists("/dev/full"))
                QSKIP("this system has no /dev/full");
            error = failureOf("/dev/full", O_WRONLY);
        }
        QVERIFY(error != 0);
        QCOMPARE(systemErrorReason(error), reason);
    }

    // No read-only file system can be mounted here; the cause is named all the same.
    void readOnlyFileSystem()
    {
        QCOMPARE(systemErrorReason(EROFS), QStringLiteral("het bestandssysteem is alleen-lezen"));
    }

    // A name longer than the system takes, and what a file system may not support, in Dutch too.
    void nameTooLongAndNotSupported()
    {
        QTemporaryDir dir;
        const int error = failureOf(dir.filePath(QString(300, u'x')), O_RDONLY);
        QCOMPARE(error, ENAMETOOLONG);
        QCOMPARE(systemErrorReason(error), QStringLiteral("de naam is te lang"));
        QCOMPARE(systemErrorReason(EOPNOTSUPP), QStringLiteral("het bestandssysteem ondersteunt dit niet"));
        const QString output = dir.filePath(QString(300, u'x') + QStringLiteral(".xml"));
        QCOMPARE(thrownMessage([&] { writeFileWhole(output, "<x/>"); }),
            QStringLiteral("Unable to write to %1: de naam is te lang").arg(output));
    }

    void rareCausesByNumber()
    {
        QCOMPARE(systemErrorReason(ECHILD),
            QStringLiteral("systeemfout %1 (%2)").arg(ECHILD).arg(qt_error_string(ECHILD)));
    }

    void messagesCarryTheReason_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message"); // %1 is the path
        QTest::newRow("missing workbook")
            << "missing workbook"
            << "Kan de werkmap \"%1\" niet openen: het bestand of de map bestaat niet";
        QTest::newRow("workbook that is a folder") << "folder as workbook"
                                                   << "Kan de werkmap \"%1\" niet openen: het is een map";
        QTest::newRow("output that is a folder") << "folder as output"
                                                 << "Unable to write to %1: het is een map";
        QTest::newRow("output in a missing folder")
            << "output in missing folder"
            << "Unable to write to %1: het bestand of de map bestaat niet";
    }
    void messagesCarryTheReason()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("debiteuren.xlsx");
        QString shown;
        if (situation == "missing workbook") {
            shown = thrownMessage([&] { Workbook::open(path); });
        } else if (situation == "folder as workbook") {
            QVERIFY(QDir(dir.path()).mkdir("debiteuren.xlsx"));
            shown = thrownMessage([&] { Workbook::open(path); });
        } else if (situation == "folder as output") {
            path = dir.filePath("incasso.xml");
            QVERIFY(QDir(dir.path()).mkdir("incasso.xml"));
            shown = thrownMessage([&] { writeFileWhole(path, "<x/>"); });
        } else if (situation == "output in missing folder") {
            path = dir.filePath("absent/incasso.xml");
            shown = thrownMessage([&] { writeFileWhole(path, "<x/>"); });
        }
        QCOMPARE(shown, message.arg(path));
    }
};

QTEST_GUILESS_MAIN(TestSystemReason)
#include "test_systemreason.moc"
