#include "core/common/ZelvoraError.h"
#include "core/spreadsheet/Workbook.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "support/CellValueTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString fixture(const QString& name) { return QStringLiteral(ZELVORA_FIXTURES "/xls/") + name; }

// The text that make_sources.py writes into row i.
QString sharedString(int i)
{
    return QStringLiteral("Tekst %1 ").arg(i) + (i % 3 == 0 ? QStringLiteral("€ Ü ☃ ") : QString())
        + QString(i % 40, QLatin1Char('x'));
}

QString openError(const QString& path, qint32 position = 1)
{
    try {
        Workbook::open(path)->sheet(position);
    } catch (const ZelvoraError& error) {
        return error.message();
    }
    return QString();
}

bool isDamagedMessage(const QString& message, const QString& path)
{
    return message.startsWith(damagedWorkbook(path, QString()).message());
}
}

class TestXlsWorkbook : public QObject
{
    Q_OBJECT
private slots:
    // A thousand texts of one- and two-byte characters fill a shared string table that runs over several
    // CONTINUE records, with texts split across them (each part starting with its own flags byte).
    void sharedStringsOverContinueRecords_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("LibreOffice") << "strings-libreoffice.xls";
        QTest::newRow("Gnumeric") << "strings-gnumeric.xls";
    }
    void sharedStringsOverContinueRecords()
    {
        QFETCH(QString, file);
        const auto sheet = Workbook::open(fixture(file))->sheet(1);
        for (int i = 1; i <= 1000; ++i)
            QCOMPARE(sheet->cell(i, 1), CellValue::textValue(sharedString(i)));
        QCOMPARE(sheet->cell(1001, 1), CellValue::empty());
    }

    void cells_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint32>("position");
        QTest::addColumn<qint32>("row");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<CellValue>("expected");
        for (const QString producer : { "libreoffice", "gnumeric" }) {
            const QString file = QStringLiteral("layout-%1.xls").arg(producer);
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(producer), what);
            };
            row("number") << file << 1 << 1 << 2 << CellValue::real(2);
            row("last cell of the format") << file << 1 << 65536 << 256 << CellValue::textValue("corner");
            row("row beyond the format") << file << 1 << 65537 << 1 << CellValue::empty();
            row("column beyond the format") << file << 1 << 1 << 257 << CellValue::empty();
            row("last cell of the grid") << file << 1 << 1048576 << 16384 << CellValue::empty();
            // A sheet that holds a chart, whose own BOF..EOF substream sits inside the sheet's.
            row("before an embedded chart") << file << 3 << 1 << 1 << CellValue::textValue("before chart");
            row("after an embedded chart") << file << 3 << 41 << 1 << CellValue::textValue("after chart");
        }
        // LibreOffice writes these constants as formulas with a cached result, Gnumeric as BOOLERR records.
        const char* errors[] = { "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A" };
        for (const QString producer : { "libreoffice", "gnumeric" }) {
            const QString file = QStringLiteral("constants-%1.xls").arg(producer);
            QTest::addRow("%s true", qPrintable(producer)) << file << 1 << 1 << 1 << CellValue::boolean(true);
            QTest::addRow("%s false", qPrintable(producer))
                << file << 1 << 2 << 1 << CellValue::boolean(false);
            for (int i = 0; i < 7; ++i) {
                QTest::addRow("%s %s", qPrintable(producer), errors[i])
                    << file << 1 << i + 1 << 2 << CellValue::error(errors[i]);
            }
        }
        // Its first column set to 65,535: neither value lies within the format's columns.
        QTest::newRow("MULRK past the last column")
            << "mulrk-libreoffice.xls" << 1 << 1 << 1 << CellValue::empty();
        // Its Workbook stream is read; the Excel 95 stream beside it is not.
        QTest::newRow("dual stream") << "dualstream-gnumeric.xls" << 3 << 41 << 1
                                     << CellValue::textValue("after chart");
    }
    void cells()
    {
        QFETCH(QString, file);
        QFETCH(qint32, position);
        QFETCH(qint32, row);
        QFETCH(qint32, column);
        QFETCH(CellValue, expected);
        QCOMPARE(Workbook::open(fixture(file))->sheet(position)->cell(row, column), expected);
    }

    void positionOutsideTheGrid_data()
    {
        QTest::addColumn<qint32>("row");
        QTest::addColumn<qint32>("column");
        QTest::newRow("row 0") << 0 << 1;
        QTest::newRow("row 1048577") << 1048577 << 1;
        QTest::newRow("column 0") << 1 << 0;
        QTest::newRow("column 16385") << 1 << 16385;
    }
    void positionOutsideTheGrid()
    {
        QFETCH(qint32, row);
        QFETCH(qint32, column);
        const auto sheet = Workbook::open(fixture("layout-libreoffice.xls"))->sheet(1);
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, sheet->cell(row, column));
    }

    void unreadable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint32>("position");
        QTest::addColumn<QString>("message");
        const auto add = [](const char* name, const char* file, qint32 position, const ZelvoraError& error) {
            QTest::newRow(name) << fixture(file) << position << error.message();
        };
        add("encrypted", "encrypted-libreoffice.xls", 1,
            encryptedWorkbook(fixture("encrypted-libreoffice.xls")));
        add("Excel 95", "biff5-gnumeric.xls", 1, workbookFormatTooOld(fixture("biff5-gnumeric.xls")));
        add("chart sheet", "layout-gnumeric.xls", 2,
            notAWorksheet(fixture("layout-gnumeric.xls"), 2, "Chart", "een grafiekblad"));
        add("dialog sheet", "dialog-libreoffice.xls", 1,
            notAWorksheet(fixture("dialog-libreoffice.xls"), 1, "Debiteuren", "een dialoogblad"));
        add("number that is no number", "nan-libreoffice.xls", 1,
            damagedWorkbook(fixture("nan-libreoffice.xls"), "een cel heeft een ongeldig getal"));
        add("boolean that is neither", "boolean-gnumeric.xls", 1,
            damagedWorkbook(fixture("boolean-gnumeric.xls"), "een cel heeft een ongeldige logische waarde"));
        // Found by the fuzz target: damaged directories, once taken for no workbook at all.
        for (const char* file :
            { "../fuzz/xls/root_not_marked.xls", "../fuzz/xls/directory_entry_out_of_range.xls" })
            add(file, file, 1,
                damagedWorkbook(fixture(file), "de samengestelde bestandsstructuur is onleesbaar"));
        add("position 0", "layout-gnumeric.xls", 0, noSuchSheet(fixture("layout-gnumeric.xls"), 0, 3));
        add("position past the last", "layout-libreoffice.xls", 4,
            noSuchSheet(fixture("layout-libreoffice.xls"), 4, 3));
    }
    void unreadable()
    {
        QFETCH(QString, file);
        QFETCH(qint32, position);
        QFETCH(QString, message);
        QCOMPARE(openError(file, position), message);
    }

    void truncated()
    {
        const QString path = fixture("truncated-libreoffice.xls");
        const QString message = openError(path);
        QVERIFY2(isDamagedMessage(message, path), qPrintable(message));
    }

    // Cut anywhere, a real file either still reads whole (the cut spared the Workbook stream) or gives the
    // damaged-file error: never wrong cells, never a crash.
    void cutShortAnywhere()
    {
        QFile source(fixture("strings-libreoffice.xls"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        QTemporaryDir folder;
        const QString path = folder.filePath("cut.xls");
        int refused = 0;
        for (qsizetype length = 0; length < whole.size(); length += 1000) {
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(whole.left(length));
            cut.close();
            try {
                const auto sheet = Workbook::open(path)->sheet(1);
                for (int i = 1; i <= 1000; ++i)
                    QCOMPARE(sheet->cell(i, 1), CellValue::textValue(sharedString(i)));
            } catch (const ZelvoraError& error) {
                QVERIFY2(isDamagedMessage(error.message(), path) || length < 8, qPrintable(error.message()));
                ++refused;
            }
        }
        QVERIFY(refused > 0);
    }
};

QTEST_GUILESS_MAIN(TestXlsWorkbook)
#include "test_xls_workbook.moc"
