/*
 * Exercises whole-file writing, positioned reading, file identity and the update lock against real
 * files in a temporary folder. init() gives each test, and each data row, a new folder, so the
 * tests can use the same file names without meeting. A write is judged by what is then on disk:
 * the target's bytes and, in several tests, the folder's full listing, where a leftover scratch
 * file would show. Refusals are compared by their Dutch reason, so rewording one in the platform
 * layer breaks these tests.
 */
#include "core/platform/FileNames.h"
#include "core/platform/ReadableFile.h"
#include "core/platform/UpdateLock.h"
#include "core/platform/WholeFile.h"
#include "support/FileBytes.h"
#include "support/SystemFiles.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Hidden and system entries count too, so that a scratch file left beside the target shows
// whatever its attributes.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

}

// What the platform layer promises on every system it is built for: the same tests run on Linux and, cross
// built, on Windows under Wine. Names hold letters outside Windows-1252, which no ANSI call could pass.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The new folder is made before the assignment destroys the previous QTemporaryDir, which
        // removes the last test's files.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->filePath(QStringLiteral("Łódź"));
        QVERIFY(QDir().mkpath(m_folder));
    }

    void publishesANewFileAndNeverReplacesByIt()
    {
        const QString path = m_folder + QStringLiteral("/Ελλάδα.xml");
        QVERIFY(writeNewFileWhole(path, "eerste"));
        QCOMPARE(readFileBytes(path), QByteArray("eerste"));
        // A name already taken is reported by false, not by an exception.
        QVERIFY(!writeNewFileWhole(path, "tweede"));
        QCOMPARE(readFileBytes(path), QByteArray("eerste"));
        QCOMPARE(entriesOf(m_folder), QStringList { QStringLiteral("Ελλάδα.xml") });
    }

    void replacesKeepingWhatIsTheFilesOwn()
    {
        const QString path = m_folder + QStringLiteral("/Ελλάδα.ini");
        // 38 bytes give way to 3: overwriting in place without truncating would leave 35 old ones
        // behind "new".
        writeFileBytes(path, "old contents, longer than the new ones");
        markFile(path);
        // Tells a mark that never took hold from one that the replacement lost.
        QVERIFY(isMarked(path));
        writeFileWhole(path, "new");
        QCOMPARE(readFileBytes(path), QByteArray("new"));
        QVERIFY(isMarked(path));
        QCOMPARE(entriesOf(m_folder), QStringList { QStringLiteral("Ελλάδα.ini") });
    }

    // A writer that never publishes, or whose writing fails, leaves the target as it was and nothing beside
    // it.
    void nothingHalfWritten()
    {
        const QString path = m_folder + QStringLiteral("/incasso.xml");
        writeFileBytes(path, "previous");
        {
            // The block ends the writer's life before the checks, so they see what its destructor
            // leaves behind.
            WholeFileWriter writer(path);
            writer.write("half of a doc");
        }
        QCOMPARE(readFileBytes(path), QByteArray("previous"));
        QCOMPARE(entriesOf(m_folder), QStringList { QStringLiteral("incasso.xml") });

        // The parent folder is missing. Only the start of the message is compared, up to where the
        // system's reason begins.
        const QString nowhere = m_folder + QStringLiteral("/ontbreekt/incasso.xml");
        QVERIFY(thrownMessage([&] {
            writeFileWhole(nowhere, "x");
        }).startsWith(QStringLiteral("Unable to write to %1: ").arg(nowhere)));
        QVERIFY(!QFile::exists(nowhere));
    }

    void refusals_data()
    {
        // The situation selects how refusals() prepares the target; the reason is the end of the
        // message expected for it.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << "read-only"
                                        << "geen toegang";
        QTest::newRow("a folder") << "folder"
                                  << "het is een map";
        QTest::newRow("a file of two names")
            << "hard link"
            << "het bestand heeft meer dan één naam (harde koppelingen) en wordt niet vervangen";
    }
    void refusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        const QString path = m_folder + QStringLiteral("/Ελλάδα.xml");
        if (situation == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            writeFileBytes(path, "kept");
            if (situation == "read-only")
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
            else if (!makeHardLink(path, m_folder + QStringLiteral("/ander.xml")))
                QSKIP("this file system has no hard links");
        }
        // The whole message counts: for the read-only row it is "Unable to write to", the path, a
        // colon and "geen toegang".
        QCOMPARE(thrownMessage([&] { writeFileWhole(path, "new"); }),
            QStringLiteral("Unable to write to %1: %2").arg(path, reason));
        if (situation != "folder")
            QCOMPARE(readFileBytes(path), QByteArray("kept"));
        // Gives back the write permission before the temporary folder is removed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void sameFileThroughAnotherName()
    {
        const QString path = m_folder + QStringLiteral("/Ελλάδα.xlsx");
        const QString other = m_folder + QStringLiteral("/ander.xlsx");
        writeFileBytes(path, "list");
        // Equal contents on purpose: two files with the same bytes must still count as different.
        writeFileBytes(other, "list");
        QVERIFY(nameTheSameFile(path, QDir(m_folder).filePath(QStringLiteral("../Łódź/Ελλάδα.xlsx"))));
        QVERIFY(!nameTheSameFile(path, other));
        // Neither name exists on disk, so the answer has to come from the paths alone.
        QVERIFY(nameTheSameFile(
            m_folder + QStringLiteral("/nieuw.xml"), m_folder + QStringLiteral("/./nieuw.xml")));
        const QString link = m_folder + QStringLiteral("/koppeling.xlsx");
        if (makeHardLink(path, link))
            QVERIFY(nameTheSameFile(path, link));
    }

    void readsThroughOneOpenFile()
    {
        const QString path = m_folder + QStringLiteral("/Ελλάδα.xlsx");
        writeFileBytes(path, "0123456789");
        const ReadableFile file = ReadableFile::open(path);
        QVERIFY(file.isOpen());
        QCOMPARE(file.size(), 10);
        char bytes[8] = {};
        std::optional<SystemError> failure;
        // Asks for 8 bytes from offset 6 of 10: the end of the file cuts the read to 4, which is
        // no failure.
        QCOMPARE(file.readAt(6, bytes, sizeof bytes, failure), 4);
        QCOMPARE(QByteArray(bytes, 4), QByteArray("6789"));

        // Opening does not throw: the object comes back not open and carries the reason.
        const ReadableFile folder = ReadableFile::open(m_folder);
        QVERIFY(!folder.isOpen());
        QCOMPARE(folder.error().reason(), QStringLiteral("het is een map"));
        const ReadableFile missing = ReadableFile::open(m_folder + QStringLiteral("/ontbreekt.xlsx"));
        QVERIFY(missing.error().isNotFound());
        QCOMPARE(missing.error().reason(), QStringLiteral("het bestand of de map bestaat niet"));
    }

    // Two updates of one file take turns: the second takes the lock only after the first gave it back.
    void updatesTakeTurns()
    {
        const QString path = m_folder + QStringLiteral("/Zelvora.ini");
        // Shared by both threads, hence atomic; secondTookItAt can be a plain int because it is
        // read only after join().
        std::atomic<int> step = 0;
        int secondTookItAt = 0;
        std::thread second;
        {
            const UpdateLock first(path);
            second = std::thread([&] {
                step = 1;
                const UpdateLock lock(path);
                secondTookItAt = step.load();
            });
            while (step.load() == 0)
                std::this_thread::yield();
            // Time for the second to take the lock, had it not waited.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Set while the first lock is still held: a second that waited reads 2, one that got
            // in early reads 1.
            step = 2;
        }
        // Joined outside the block: inside it, the first lock would still be held and both threads
        // would wait forever.
        second.join();
        QCOMPARE(secondTookItAt, 2);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
