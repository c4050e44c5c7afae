#include "core/spreadsheet/Workbook.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/WorkbookFile.h"
#include "core/spreadsheet/xls/CompoundFile.h"
#include "core/spreadsheet/xls/CompoundFileDamage.h"
#include "support/CompoundFileImage.h"
#include "support/FileBytes.h"
#include "support/ThrownMessage.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using Entry = CompoundFileImage::Entry;
using Layout = CompoundFileImage::Layout;
Q_DECLARE_METATYPE(QList<Entry>)
Q_DECLARE_METATYPE(Layout)

namespace {
QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/") + name; }

// Fields of the header and of a directory entry, by their offsets.
constexpr qint64 byteOrderField = 0x1C;
constexpr qint64 sectorShiftField = 0x1E;
constexpr qint64 miniSectorShiftField = 0x20;
constexpr qint64 fatSectorsField = 0x2C;
constexpr qint64 cutoffField = 0x38;
constexpr qint64 firstDifatField = 0x44;
constexpr qint64 nameLengthField = 64;
constexpr qint64 typeField = 66;
constexpr qint64 leftField = 68;
constexpr qint64 childField = 76;
constexpr qint64 sizeField = 120;

// Bytes that differ from sector to sector: a stream read from the wrong place or in the wrong order differs.
QByteArray numbered(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i ^ (i >> 8) ^ (i >> 16)) + seed);
    return bytes;
}

QByteArray readAll(CompoundStream& stream)
{
    QByteArray bytes(stream.remaining(), Qt::Uninitialized);
    stream.read(bytes.data(), bytes.size());
    return bytes;
}

// A Workbook stream in sectors of the FAT (ten of 512 bytes), another in the mini stream.
QList<Entry> largeWorkbook()
{
    return { { u"Workbook"_s, numbered(5000, 1) }, { u"\x05SummaryInformation"_s, numbered(200, 2) } };
}

// A Workbook stream in the mini stream (five mini sectors), another in sectors of the FAT.
QList<Entry> smallWorkbook()
{
    return { { u"Data"_s, numbered(5000, 3) }, { u"Workbook"_s, numbered(300, 4) } };
}

enum class Refusal { NotAWorkbook, TooOld, Damaged };
}
Q_DECLARE_METATYPE(Refusal)

class TestCompoundFile : public QObject
{
    Q_OBJECT
private slots:
    // The streams of the real workbooks, byte for byte as the reader before this one read them.
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("sha256");
        const auto add = [](const char* file, const char* name, qint64 size, const char* sha256) {
            QTest::addRow("%s %s", file, name) << fixture(file) << name << size << QByteArray(sha256);
        };
        add("xls/biff5-gnumeric.xls", "Book", 9245,
            "8bcfe694cf29e5f38b85b9e927636c3ac7a16fb205c627ea301352df65dc8ab2");
        add("xls/boolean-gnumeric.xls", "Workbook", 2318,
            "82c0451a17da4c2777fcdf6e853677ed2528c5cbae36f60fffb0b7f31a67dc55");
        add("xls/constants-gnumeric.xls", "Workbook", 2318,
            "1dbdc60450cac055f1480d926cdeb6f843fbff9cdc2f49974002e60c3506300c");
        add("xls/constants-libreoffice.xls", "Workbook", 1942,
            "e497c1e2071c57b8601c1346af184e96df172cf704fc0ae57396dc1134ebd595");
        add("xls/dialog-libreoffice.xls", "Workbook", 3099,
            "461bfed7d50d998641b82c693f97cf0141dde547fa2413ec772bdb9874042560");
        add("xls/dualstream-gnumeric.xls", "Book", 9245,
            "8bcfe694cf29e5f38b85b9e927636c3ac7a16fb205c627ea301352df65dc8ab2");
        add("xls/dualstream-gnumeric.xls", "Workbook", 10723,
            "2beac774b13907d56ba3e37ad7a84c2f281d56303a6a745616944ac63487e27c");
        add("xls/encrypted-libreoffice.xls", "Workbook", 5050,
            "5ce86c03bf27c1f259edaadfa0a4c75e5d8c270d1fdc281b83d3b8299302b066");
        add("xls/layout-gnumeric.xls", "Workbook", 29886,
            "4253d5dccda6183f876c63e1b2a26001c81a600354739f63aa3f6ea4918e80a7");
        add("xls/layout-libreoffice.xls", "Workbook", 4992,
            "1668e4038cd9fe9bfaa8641dfed03e4d63fe166ebc5a5710414838aab018225e");
        add("xls/mulrk-libreoffice.xls", "Workbook", 4992,
            "cfad635e92bcb2f68868df39bc39d52aae90353a7a00e818007b85061a2a9598");
        add("xls/nan-libreoffice.xls", "Workbook", 5377,
            "0c368e046318f1ff2475f071eee0391eabb81e32cae18f3a4505e569de7c3d06");
        add("xls/rows_swapped-gnumeric.xls", "Workbook", 3799,
            "54314214d68cc0098eb7532c8c05da0d1e8133085fad1ecfc3dfce00dd975849");
        add("xls/rows_swapped-libreoffice.xls", "Workbook", 3099,
            "ba2fe0e9141ad3485daf048636da9e2818c2ef426d4e305e831c127bb085aac6");
        add("xls/strings-gnumeric.xls", "Workbook", 85649,
            "b581fa70a623ae34f7a483455cbcf88f8d7e9e5a0c04de101d48ffda84ec4e3d");
        add("xls/strings-libreoffice.xls", "Workbook", 81781,
            "2f0c41b53e486adcd4072b3c9ef73d81c3b78c55ed3de216b47e94ae8ee299e2");
        add("kinds/gnumeric_1904.xls", "Workbook", 5900,
            "72dc4db09b2f8c4f5ebc1308e81fb48610df73b055a0e121b0bb0939627fc914");
        add("kinds/gnumeric_kinds.xls", "Workbook", 5900,
            "4bfbda4fbc95ec4cd0da6ad39b6ee0693e194fadcae296c0733db74393ca6f44");
        add("kinds/libreoffice_1904.xls", "Workbook", 5377,
            "c7b9700927caac9da4188c85b1a5c066a1f91935b21b91c5a98d26bf1c1e4173");
        add("kinds/libreoffice_kinds.xls", "Workbook", 5377,
            "6530131d5ea09054406b13b805c1a757d93f4e271b767adc073a8ea66e618f6c");
        add("import/xls/amounts-gnumeric.xls", "Workbook", 4078,
            "b5916ab665aae18136cccb8cca2f0b2616208f7842c8f741ad783a90358f2195");
        add("import/xls/amounts-libreoffice.xls", "Workbook", 3503,
            "d02a37177da35d7b3ff8eaeb0b7f02cd9b92df808b2ef7090f94c5278c1be2b4");
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QByteArray, sha256);
        std::optional<CompoundStream> stream = CompoundFile::read(WorkbookFile::open(file)).stream(name);
        QVERIFY(stream);
        QCOMPARE(stream->size(), size);
        QCOMPARE(QCryptographicHash::hash(readAll(*stream), QCryptographicHash::Sha256).toHex(), sha256);
    }

    // Every stream read back as written, found by its name in capitals; storages and absent names give none.
    void streams_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<Layout>("layout");
        const QList<Entry> sizes { { u"Workbook"_s, numbered(10000, 1) }, { u"Klein"_s, numbered(100, 2) },
            { u"Net onder de grens"_s, numbered(4095, 3) }, { u"Op de grens"_s, numbered(4096, 4) },
            { u"Leeg"_s, QByteArray() }, { u"Map"_s, QByteArray(), true },
            { QString(31, u'n'), numbered(700, 5) }, { u"Überzicht €"_s, numbered(64, 6) } };
        QTest::newRow("version 3") << sizes << Layout { 3 };
        QTest::newRow("version 4") << sizes << Layout { 4 };
        QTest::newRow("streams in pieces") << QList<Entry> { { u"Een"_s, numbered(5000, 1) },
            { u"Twee"_s, numbered(9000, 2) }, { u"Drie"_s, numbered(6000, 3) } }
                                           << Layout { 3, 1, true };
        // 237 FAT sectors: 109 named in the header, the others in two DIFAT sectors.
        QTest::newRow("FAT through the DIFAT") << largeWorkbook() << Layout { 3, 237 };
        QList<Entry> many;
        for (int i = 1; i <= 20; ++i)
            many.append({ u"Stroom %1"_s.arg(i), numbered(200 + i, i) });
        QTest::newRow("twenty siblings") << many << Layout { 4 };
    }
    void streams()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(Layout, layout);
        const CompoundFile file(CompoundFileImage(entries, layout).bytes);
        for (const Entry& entry : entries) {
            std::optional<CompoundStream> stream = file.stream(entry.name.toUpper());
            QCOMPARE(bool(stream), !entry.storage);
            if (stream)
                QCOMPARE(readAll(*stream), entry.bytes);
        }
        QVERIFY(!file.stream(u"Afwezig"));
    }

    // A stream in many runs of the file, read from wherever it is moved to, in pieces of any size.
    void seekAndReadInPieces()
    {
        const QList<Entry> entries { { u"Een"_s, numbered(5000, 1) }, { u"Twee"_s, numbered(9000, 2) } };
        std::optional<CompoundStream> stream
            = CompoundFile(CompoundFileImage(entries, Layout { 3, 1, true }).bytes).stream(u"Twee");
        QVERIFY(stream);
        const QByteArray& whole = entries[1].bytes;
        for (const qint64 position : { 0, 1, 511, 512, 513, 4700, 8999, 9000 }) {
            QVERIFY(stream->seek(position));
            QByteArray read;
            while (stream->remaining() > 0) {
                QByteArray piece(std::min<qint64>(700, stream->remaining()), Qt::Uninitialized);
                stream->read(piece.data(), piece.size());
                read += piece;
            }
            QCOMPARE(read, whole.mid(position));
        }
        QVERIFY(stream->seek(100));
        QVERIFY(!stream->seek(-1));
        QVERIFY(!stream->seek(9001));
        QCOMPARE(readAll(*stream), whole.mid(100));
    }

    // A file whose last sector was not written out whole, its stream's bytes all there, is read.
    void lastSectorCutBehindTheStream()
    {
        const QList<Entry> entries { { u"Workbook"_s, numbered(5000, 1) } };
        QByteArray file = CompoundFileImage(entries).bytes;
        file.chop(512 - 5000 % 512);
        std::optional<CompoundStream> stream = CompoundFile(file).stream(u"Workbook");
        QVERIFY(stream);
        QCOMPARE(readAll(*stream), entries[0].bytes);
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("fault");
        const auto add = [](const char* name, const QList<Entry>& entries, const Layout& layout,
                             const std::function<void(CompoundFileImage&)>& damage, const char* fault) {
            CompoundFileImage image(entries, layout);
            damage(image);
            QTest::newRow(name) << image.bytes << QString::fromLatin1(fault);
        };
        using Image = CompoundFileImage&;
        const Layout v3 { 3 };
        const Layout v4 { 4 };

        add(
            "shorter than a header", largeWorkbook(), v3, [](Image f) { f.bytes.truncate(511); },
            "no compound file header");
        add(
            "version 3 with 4096-byte sectors", largeWorkbook(), v3,
            [](Image f) { f.setU16(sectorShiftField, 12); }, "a version or sector size out of range");
        add(
            "version 4 with 512-byte sectors", largeWorkbook(), v4,
            [](Image f) { f.setU16(sectorShiftField, 9); }, "a version or sector size out of range");
        add(
            "byte order", largeWorkbook(), v3, [](Image f) { f.setU16(byteOrderField, 0xFEFF); },
            "a byte order out of range");
        add(
            "mini sector shift", smallWorkbook(), v3, [](Image f) { f.setU16(miniSectorShiftField, 7); },
            "a mini sector size or cutoff out of range");
        add(
            "mini stream cutoff", smallWorkbook(), v3, [](Image f) { f.setU32(cutoffField, 8192); },
            "a mini sector size or cutoff out of range");

        add(
            "FAT sectors beyond the file", largeWorkbook(), v3,
            [](Image f) { f.setU32(fatSectorsField, 0x7FFFFFFF); }, "more FAT sectors than the file holds");
        add(
            "DIFAT beyond the file", largeWorkbook(), Layout { 3, 110 },
            [](Image f) { f.setU32(firstDifatField, 100000); }, "a sector beyond the file");
        add(
            "DIFAT that ends early", largeWorkbook(), Layout { 3, 110 },
            [](Image f) { f.setU32(firstDifatField, CompoundFileImage::endOfChain); },
            "a DIFAT that ends early");
        add(
            "DIFAT loop", largeWorkbook(), Layout { 3, 237 },
            [](Image f) { f.setU32(f.sectorOffset(f.difatSector(0)) + 508, f.difatSector(0)); },
            "a DIFAT that loops");
        // Found by the fuzz target.
        QTest::newRow("no FAT sectors")
            << readFileBytes(fixture("fuzz/cfb/no_fat_sectors.xls")) << u"a sector that does not exist"_s;

        add(
            "FAT loop", largeWorkbook(), v3,
            [](Image f) { f.setFatEntry(f.firstSector(0) + 2, f.firstSector(0)); }, "a chain that loops");
        add(
            "FAT chain that ends early", largeWorkbook(), v4,
            [](Image f) { f.setFatEntry(f.firstSector(0), CompoundFileImage::endOfChain); },
            "a chain that ends early");
        add(
            "free sector in a chain", largeWorkbook(), v3,
            [](Image f) { f.setFatEntry(f.firstSector(0) + 4, CompoundFileImage::freeSector); },
            "a chain that ends early");
        add(
            "sector number beyond the file", largeWorkbook(), v3,
            [](Image f) { f.setFatEntry(f.firstSector(0), 5000); }, "a sector that does not exist");
        add(
            "stream larger than the file", largeWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(1) + sizeField, 0x7FFFFFFF); },
            "a stream larger than the file");
        add(
            "stream larger than its chain", largeWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(1) + sizeField, 5000 + 2 * 512); },
            "a chain that ends early");
        add(
            "file cut inside the stream", { { u"Workbook"_s, numbered(5000, 1) } }, v3,
            [](Image f) { f.bytes.chop(512 - 5000 % 512 + 1); },
            "a stream that runs past the end of the file");

        add(
            "directory chain loop", largeWorkbook(), v3,
            [](Image f) { f.setFatEntry(f.directorySector(), f.directorySector()); }, "a chain that loops");
        add(
            "root not marked as such", largeWorkbook(), v3,
            [](Image f) { f.bytes[f.directoryEntry(0) + typeField] = 1; },
            "a first directory entry that is not the root");
        add(
            "child beyond the directory", largeWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(0) + childField, 1000); },
            "a directory link beyond the directory");
        // The tree of two entries: the second at its top, the first on its left.
        add(
            "sibling linked to itself", largeWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(1) + leftField, 1); }, "a directory entry reached twice");
        add(
            "sibling linked to the root", largeWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(1) + leftField, 0); }, "a directory entry reached twice");
        add(
            "unallocated entry in the tree", largeWorkbook(), v3,
            [](Image f) { f.bytes[f.directoryEntry(2) + typeField] = 0; },
            "a directory entry that is neither a stream nor a storage");
        add(
            "name length 0", largeWorkbook(), v3,
            [](Image f) { f.setU16(f.directoryEntry(2) + nameLengthField, 0); },
            "a directory entry without a name");
        add(
            "name of nulls", largeWorkbook(), v3,
            [](Image f) { f.bytes.replace(f.directoryEntry(2), 2, QByteArray(2, '\0')); },
            "a directory entry without a name");
        add(
            "name length past 64 bytes", largeWorkbook(), v3,
            [](Image f) { f.setU16(f.directoryEntry(1) + nameLengthField, 66); },
            "a directory entry's name length out of range");
        add(
            "odd name length", largeWorkbook(), v3,
            [](Image f) { f.setU16(f.directoryEntry(1) + nameLengthField, 17); },
            "a directory entry's name length out of range");

        add(
            "mini stream chain that runs out", smallWorkbook(), v3,
            [](Image f) { f.setMiniFatEntry(f.firstSector(1) + 1, CompoundFileImage::endOfChain); },
            "a chain that ends early");
        add(
            "mini FAT loop", smallWorkbook(), v4,
            [](Image f) { f.setMiniFatEntry(f.firstSector(1) + 3, f.firstSector(1) + 1); },
            "a chain that loops");
        add(
            "mini sector beyond the mini stream", smallWorkbook(), v3,
            [](Image f) { f.setMiniFatEntry(f.firstSector(1), 1000); }, "a sector that does not exist");
        add(
            "mini stream larger than the file", smallWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(0) + sizeField, 0x7FFFFFFF); },
            "a stream larger than the file");
        add(
            "mini stream smaller than its streams", smallWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(0) + sizeField, 64); },
            "a chain longer than the sectors there are");
        add(
            "stream past the end of the mini stream", smallWorkbook(), v3,
            [](Image f) { f.setU32(f.directoryEntry(0) + sizeField, 290); },
            "a stream that runs past the end of the mini stream");
    }
    void damaged()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, fault);
        try {
            CompoundFile(file).stream(u"Workbook");
            QFAIL("read as sound");
        } catch (const CompoundFileDamage& damage) {
            QCOMPARE(QString::fromUtf8(damage.what()), fault);
        }
    }

    // What the container lacks or has instead of a Workbook stream, as the .xls reader tells it. Damage that
    // costs the directory its Workbook entry is damage, never "no workbook".
    void workbookStream_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Refusal>("refusal");
        const QList<Entry> others { { u"Data"_s, numbered(5000, 1) }, { u"Klein"_s, numbered(300, 2) } };
        QTest::newRow("no Workbook stream") << CompoundFileImage(others).bytes << Refusal::NotAWorkbook;
        QTest::newRow("a storage named Workbook")
            << CompoundFileImage({ { u"Workbook"_s, QByteArray(), true } }).bytes << Refusal::NotAWorkbook;
        QTest::newRow("a Book stream of Excel 95")
            << CompoundFileImage({ { u"Book"_s, numbered(5000, 1) } }).bytes << Refusal::TooOld;
        CompoundFileImage nameless(others);
        nameless.setU16(nameless.directoryEntry(1) + nameLengthField, 0);
        QTest::newRow("a nameless entry") << nameless.bytes << Refusal::Damaged;
        CompoundFileImage cut(others);
        cut.setU32(cut.directoryEntry(0) + childField, 7);
        QTest::newRow("a link beyond the directory") << cut.bytes << Refusal::Damaged;
    }
    void workbookStream()
    {
        QFETCH(QByteArray, file);
        QFETCH(Refusal, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lijst.xls"_s);
        writeFileBytes(path, file);
        const ZelvoraError expected = refusal == Refusal::NotAWorkbook ? notAWorkbook(path)
            : refusal == Refusal::TooOld
            ? workbookFormatTooOld(path)
            : damagedWorkbook(path, u"de samengestelde bestandsstructuur is onleesbaar"_s);
        QCOMPARE(thrownMessage([&] { Workbook::open(path); }), expected.message());
    }
};

QTEST_GUILESS_MAIN(TestCompoundFile)
#include "test_compound_file.moc"
