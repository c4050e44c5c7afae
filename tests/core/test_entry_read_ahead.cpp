#include "core/spreadsheet/WorkbookFile.h"
#include "core/spreadsheet/zip/EntryReadAhead.h"
#include "core/spreadsheet/zip/ZipPackage.h"
#include "support/ThrownMessage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>
#include <zip.h>

namespace {

// Many chunks of text, each line different, so that a chunk lost, doubled or out of place shows.
QByteArray longText()
{
    QByteArray text;
    for (int line = 0; line < 60000; ++line)
        text += "regel " + QByteArray::number(line) + " van de lijst\n";
    return text;
}

// A zip file written by libzip with the one entry, stored as it is, so that its bytes can be found in the
// file and damaged.
void writeZip(const QString& path, const char* entry, const QByteArray& content)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(archive);
    zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
    const zip_int64_t index = zip_file_add(archive, entry, source, ZIP_FL_ENC_UTF_8);
    QVERIFY(index >= 0);
    QCOMPARE(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
    QCOMPARE(zip_close(archive), 0);
}

struct Received
{
    QByteArray bytes;
    QString error;
};

// What a reader is given, chunk by chunk, into a room of the chunk size; pauses now and then, so that the
// reading thread fills every slot and waits.
template <typename Read> Received receive(Read read)
{
    Received received;
    std::vector<char> room(EntryReadAhead::chunkSize);
    int chunks = 0;
    received.error = thrownMessage([&] {
        read([&] { return std::span<char>(room); },
            [&](size_t count) {
                received.bytes.append(room.data(), qsizetype(count));
                if (++chunks % 5 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return true;
            });
    });
    return received;
}

Received readInTurn(const ZipPackage& package, const QString& entry)
{
    return receive([&](const auto& room, const auto& consumed) { package.read(entry, room, consumed); });
}

Received readAhead(const ZipPackage& package, const QString& entry)
{
    return receive(
        [&](const auto& room, const auto& consumed) { EntryReadAhead(package, entry).read(room, consumed); });
}

}

// An entry read on a thread of its own, ahead of its reader, gives what reading it in turn gives.
class TestEntryReadAhead : public QObject
{
    Q_OBJECT
private slots:
    void givesTheEntryInOrder()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lijst.zip"));
        const QByteArray text = longText();
        writeZip(path, "xl/worksheets/sheet1.xml", text);
        const ZipPackage package(WorkbookFile::open(path));
        const Received ahead = readAhead(package, QStringLiteral("xl/worksheets/sheet1.xml"));
        QCOMPARE(ahead.error, QString());
        QVERIFY(ahead.bytes == text);
    }

    // The damage that the end of the entry shows (its checksum) comes after every chunk before it, with the
    // message that reading in turn gives; so does a missing entry.
    void errorsAsInTurn()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lijst.zip"));
        const QByteArray text = longText();
        writeZip(path, "blad.xml", text);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype lastLine = bytes.indexOf("regel 59999 ");
        QVERIFY(lastLine > 0);
        bytes[lastLine] = 'R';
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        const ZipPackage package(WorkbookFile::open(path));
        for (const QString& entry : { QStringLiteral("blad.xml"), QStringLiteral("ander.xml") }) {
            const Received inTurn = readInTurn(package, entry);
            const Received ahead = readAhead(package, entry);
            QVERIFY(!inTurn.error.isEmpty());
            QCOMPARE(ahead.error, inTurn.error);
            QVERIFY(ahead.bytes == inTurn.bytes);
        }
    }

    // A reader that stops after the first chunk ends the reading thread, which may be waiting for room.
    void readerStopsEarly()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lijst.zip"));
        writeZip(path, "blad.xml", longText());
        const ZipPackage package(WorkbookFile::open(path));
        std::vector<char> room(EntryReadAhead::chunkSize);
        int chunks = 0;
        {
            EntryReadAhead ahead(package, QStringLiteral("blad.xml"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ahead.read([&] { return std::span<char>(room); },
                [&](size_t) {
                    ++chunks;
                    return false;
                });
        }
        QCOMPARE(chunks, 1);
        // The package serves the next reader as before.
        QCOMPARE(readInTurn(package, QStringLiteral("blad.xml")).bytes, longText());
    }
};

QTEST_GUILESS_MAIN(TestEntryReadAhead)
#include "test_entry_read_ahead.moc"
