#include "core/common/ZelvoraError.h"
#include "core/platform/WholeFile.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/OtherUser.h"
#include "support/SpecialFiles.h"
#include "support/ThrownMessage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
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

    // Something that is not a file is never swapped for one, whether or not the user was asked.
    void notAFileIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device") << "device";
        QTest::newRow("link to a device") << "link to a device";
        QTest::newRow("link to a pipe") << "link to a pipe";
    }
    void notAFileIsNeverReplaced()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("target.xml");
        const QString node = kind.startsWith("link") ? dir.filePath("node") : path;
        if (kind.endsWith("pipe"))
            QVERIFY(makePipe(node));
        else if (!makeZeroDevice(node))
            QSKIP("needs root, to make a device");
        if (kind.startsWith("link"))
            QVERIFY(QFile::link(node, path));
        const QStringList before = entriesOf(dir.path());
        const QString expected = "Unable to write to " + path + ": het is geen gewoon bestand";

        QCOMPARE(thrownMessage([&] { writeFileWhole(path, "replacement"); }), expected);
        QCOMPARE(thrownMessage([&] { writeNewFileWhole(path, "replacement"); }), expected);

        QCOMPARE(entriesOf(dir.path()), before);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(!S_ISREG(info.st_mode));
    }

    void newFileIsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.xml");
        const mode_t mask = ::umask(027);
        const bool written = writeNewFileWhole(path, "document");
        ::umask(mask);
        QVERIFY(written);
        QCOMPARE(readFileBytes(path), QByteArray("document"));
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(entriesOf(dir.path()), QStringList { "new.xml" });
    }

    // A file that is there, or a link of that name, is never replaced by a new file.
    void newFileReplacesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("link to nothing") << "link to nothing";
    }
    void newFileReplacesNothing()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("target.xml");
        if (kind == "file")
            writeFileBytes(path, "the previous file");
        else
            QVERIFY(QFile::link(dir.filePath("gone.xml"), path));
        const QStringList before = entriesOf(dir.path());

        QVERIFY(!writeNewFileWhole(path, "replacement"));

        QCOMPARE(entriesOf(dir.path()), before);
        if (kind == "file")
            QCOMPARE(readFileBytes(path), QByteArray("the previous file"));
        else
            QVERIFY(QFileInfo(path).isSymLink());
    }

    // Many writers at once for one new file: one wins, the others are told that it is there.
    void oneWinsTheRaceForANewFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("race.xml");
        constexpr int writers = 8;
        std::latch start(writers);
        std::atomic<int> won = 0;
        std::atomic<int> winner = -1;
        std::vector<std::thread> threads;
        for (int i = 0; i < writers; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                if (writeNewFileWhole(path, "writer " + QByteArray::number(i))) {
                    ++won;
                    winner = i;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(won.load(), 1);
        QCOMPARE(readFileBytes(path), "writer " + QByteArray::number(winner.load()));
        QCOMPARE(entriesOf(dir.path()), QStringList { "race.xml" });
    }

    // Root may write any file, so the user's own rights are tried as another user: a file he may not write
    // stays as it is, owner and mode included, though the folder would let him replace it.
    void fileTheUserMayNotWriteStays_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("owner's file, read for others") << 0644 << false;
        QTest::newRow("owner's file, written by others") << 0666 << true;
    }
    void fileTheUserMayNotWriteStays()
    {
        QFETCH(int, mode);
        QFETCH(bool, replaced);
        const std::optional<OtherUser> user = otherUser();
        if (!user)
            QSKIP("needs root, to make the file of one user in the folder of another");
        QTemporaryDir dir;
        QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), user->uid, user->gid), 0);
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, "the owner's settings");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);

        const ChildOutcome outcome = runInChild([&] {
            if (!becomeUser(*user))
                return QByteArray("could not become the other user");
            return thrownMessage([&] { writeFileWhole(path, "replacement"); }).toUtf8();
        });

        QVERIFY(outcome.exitedNormally);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        if (replaced) {
            QCOMPARE(outcome.report, QByteArray());
            QCOMPARE(readFileBytes(path), QByteArray("replacement"));
        } else {
            QCOMPARE(QString::fromUtf8(outcome.report), "Unable to write to " + path + ": geen toegang");
            QCOMPARE(readFileBytes(path), QByteArray("the owner's settings"));
            QCOMPARE(info.st_uid, ::geteuid());
            QCOMPARE(info.st_mode & 07777, mode_t(mode));
        }
        QCOMPARE(entriesOf(dir.path()), QStringList { "Zelvora.ini" });
    }

    // A replaced file keeps what is its own: owner and group, mode, ACL and extended attributes.
    void replaceKeepsOwnerAclAndAttributes()
    {
        const std::optional<OtherUser> user = otherUser();
        if (!user)
            QSKIP("needs root, to give the file another owner");
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, "before");
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(::chown(name.constData(), user->uid, user->gid), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        if (::setxattr(name.constData(), "user.zelvora", "kept", 4, 0) != 0)
            QSKIP("the file system of the temporary folder has no extended attributes");
        // An ACL entry that lets one more user read (version 2; the owner, the user, the group, the mask,
        // others).
        const auto entry = [](quint16 tag, quint16 perm, quint32 id) {
            QByteArray bytes;
            bytes.append(reinterpret_cast<const char*>(&tag), 2);
            bytes.append(reinterpret_cast<const char*>(&perm), 2);
            bytes.append(reinterpret_cast<const char*>(&id), 4);
            return bytes;
        };
        constexpr quint32 undefined = 0xFFFFFFFF;
        const quint32 version = 2;
        const QByteArray acl = QByteArray(reinterpret_cast<const char*>(&version), 4)
            + entry(0x01, 6, undefined) + entry(0x02, 4, user->uid + 1) + entry(0x04, 4, undefined)
            + entry(0x10, 4, undefined) + entry(0x20, 0, undefined);
        if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0)
            != 0)
            QSKIP("the file system of the temporary folder has no ACLs");
        const auto attribute = [&](const char* key) {
            QByteArray value(256, '\0');
            const ssize_t size = ::getxattr(name.constData(), key, value.data(), size_t(value.size()));
            return size < 0 ? QByteArray() : value.left(size);
        };
        const QByteArray aclBefore = attribute("system.posix_acl_access");

        writeFileWhole(path, "after");

        QCOMPARE(readFileBytes(path), QByteArray("after"));
        struct stat info
        {
        };
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(info.st_uid, user->uid);
        QCOMPARE(info.st_gid, user->gid);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(attribute("user.zelvora"), QByteArray("kept"));
        QCOMPARE(attribute("system.posix_acl_access"), aclBefore);
        QCOMPARE(entriesOf(dir.path()), QStringList { "Zelvora.ini" });
    }

    // A file with two names is not replaced under one of them, which would split it from the other.
    void fileWithTwoNamesIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        const QString other = dir.filePath("gedeeld.ini");
        writeFileBytes(path, "shared");
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        QCOMPARE(thrownMessage([&] { writeFileWhole(path, "mine"); }),
            "Unable to write to " + path
                + ": het bestand heeft meer dan één naam (harde koppelingen) en wordt niet vervangen");
        QCOMPARE(readFileBytes(path), QByteArray("shared"));
        QCOMPARE(readFileBytes(other), QByteArray("shared"));
        QCOMPARE(entriesOf(dir.path()), (QStringList { "gedeeld.ini", "Zelvora.ini" }));
    }

    // While it is written the file has no name where the file system allows; otherwise one after the process.
    void temporaryFileWhileWriting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("incasso.xml");
        {
            WholeFileWriter writer(path);
            writer.write("<x/>");
            QCOMPARE(entriesOf(dir.path()), QStringList());
            QVERIFY(writer.publishNew());
        }
        QCOMPARE(entriesOf(dir.path()), QStringList { "incasso.xml" });
        {
            WholeFileWriter writer(path, WholeFileWriter::Temporary::Named);
            writer.write("<y/>");
            const QStringList entries = entriesOf(dir.path());
            QCOMPARE(entries.size(), 2);
            QVERIFY2(entries.contains(QRegularExpression(
                         QStringLiteral("^\\.zelvora-%1-[0-9a-z]+\\.tmp$").arg(::getpid()))),
                qPrintable(entries.join(u' ')));
        }
        QCOMPARE(entriesOf(dir.path()), QStringList { "incasso.xml" });
        QCOMPARE(readFileBytes(path), QByteArray("<x/>"));
    }

    // A signal that ends the program during a write leaves no temporary file; a run killed outright leaves
    // none where it had no name, and where it had one the next writer in that folder removes it.
    void signalsLeaveNothingBehind_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("named");
        QTest::newRow("SIGINT") << int(SIGINT) << true;
        QTest::newRow("SIGTERM") << int(SIGTERM) << true;
        QTest::newRow("SIGHUP") << int(SIGHUP) << true;
        QTest::newRow("SIGKILL, unnamed") << int(SIGKILL) << false;
        QTest::newRow("SIGINT, unnamed") << int(SIGINT) << false;
    }
    void signalsLeaveNothingBehind()
    {
        QFETCH(int, signal);
        QFETCH(bool, named);
        QTemporaryDir dir;
        const QString path = dir.filePath("incasso.xml");
        const ChildOutcome outcome = runInChild([&] {
            installTemporaryFileCleanup();
            WholeFileWriter writer(
                path, named ? WholeFileWriter::Temporary::Named : WholeFileWriter::Temporary::Unnamed);
            writer.write("half a document");
            ::kill(::getpid(), signal);
            return QByteArray("still running");
        });
        QCOMPARE(outcome.endingSignal, signal);
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }

    // A signal the program was started to ignore (nohup, a shell's background job) stays ignored.
    void ignoredSignalStaysIgnored()
    {
        const ChildOutcome outcome = runInChild([] {
            ::signal(SIGHUP, SIG_IGN);
            installTemporaryFileCleanup();
            ::kill(::getpid(), SIGHUP);
            return QByteArray("still running");
        });
        QCOMPARE(outcome.endingSignal, 0);
        QCOMPARE(outcome.report, QByteArray("still running"));
    }

    void leftoversOfEndedRunsAreRemoved()
    {
        QTemporaryDir dir;
        // A process that has ended: its number is free until the system gives it again.
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        ::waitpid(ended, nullptr, 0);
        const QString leftover = dir.filePath(QStringLiteral(".zelvora-%1-abc.tmp").arg(ended));
        const QString ofARunningProcess
            = dir.filePath(QStringLiteral(".zelvora-%1-abc.tmp").arg(::getppid()));
        const QString notOurs = dir.filePath(QStringLiteral(".zelvora-notes.tmp"));
        // Written a minute ago: a process number of this machine, but perhaps another machine's run in a
        // shared folder.
        const QString recent = dir.filePath(QStringLiteral(".zelvora-%1-def.tmp").arg(ended));
        const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-7200);
        for (const QString& file : { leftover, ofARunningProcess, notOurs, recent }) {
            writeFileBytes(file, "x");
            QFile old(file);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(file == recent ? QDateTime::currentDateTime().addSecs(-60) : twoHoursAgo,
                QFileDevice::FileModificationTime));
        }

        WholeFileWriter writer(dir.filePath("incasso.xml"), WholeFileWriter::Temporary::Named);

        QVERIFY(!QFile::exists(leftover));
        QVERIFY(QFile::exists(ofARunningProcess));
        QVERIFY(QFile::exists(notOurs));
        QVERIFY(QFile::exists(recent));
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_wholefile.moc"
