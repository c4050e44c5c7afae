#include "core/spreadsheet/xlsx/XlsxRichText.h"
#include "core/spreadsheet/xlsx/XlsxValues.h"
#include "core/spreadsheet/zip/XmlValues.h"

#include <QTest>
#include <algorithm>

namespace {

void addRun(XlsxRichText& item, const QByteArray& raw, bool preserve)
{
    const char* preserved[] = { "xml:space", "preserve", nullptr };
    const char* none[] = { nullptr };
    item.startElement("t", XmlAttributes(preserve ? preserved : none));
    item.characters(std::string_view(raw.constData(), size_t(raw.size())));
    item.endElement("t");
}

}

class TestXlsxValues : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("preserve");
        QTest::addColumn<QString>("expected");
        QTest::newRow("escape") << QByteArray("a_x000D_b") << false << QString("a\rb");
        QTest::newRow("lower-case hex") << QByteArray("_x00e9_") << false << QStringLiteral("é");
        QTest::newRow("escaped escape") << QByteArray("_x005F_x0041_") << false << QString("_x0041_");
        QTest::newRow("adjacent") << QByteArray("_x0041__x0042_") << false << QString("AB");
        QTest::newRow("not hex") << QByteArray("_x00G1_") << false << QString("_x00G1_");
        QTest::newRow("unterminated") << QByteArray("_x0041") << false << QString("_x0041");
        QTest::newRow("capital X is no escape") << QByteArray("_X0041_") << false << QString("_X0041_");
        QTest::newRow("trimmed") << QByteArray(" \t a b \n") << false << QString("a b");
        QTest::newRow("preserved") << QByteArray(" \t a b \n") << true << QString(" \t a b \n");
        QTest::newRow("white space only") << QByteArray("  ") << false << QString("  ");
        // Trimmed before decoding: an escaped blank is kept.
        QTest::newRow("escaped blank") << QByteArray("_x0020_a ") << false << QString(" a");
        QTest::newRow("UTF-8") << QByteArray("Fran\xc3\xa7ois") << false << QStringLiteral("François");
    }
    void text()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, preserve);
        QFETCH(QString, expected);
        // Appended behind what a rich text's earlier runs gave.
        QString text = QStringLiteral("run|");
        appendXlsxText(text, std::string_view(raw.constData(), size_t(raw.size())), preserve);
        QCOMPARE(text, QStringLiteral("run|") + expected);

        // The same as the second run of a string item: kept as bytes while every run is plain ASCII.
        XlsxRichText item;
        addRun(item, "run|", false);
        addRun(item, raw, preserve);
        const bool plain = std::all_of(raw.cbegin(), raw.cend(), [](char c) { return uchar(c) < 0x80; })
            && !raw.contains("_x");
        QCOMPARE(item.ascii().has_value(), plain);
        QCOMPARE(item.text(), QStringLiteral("run|") + expected);
    }

    void number_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");
        QTest::newRow("decimal point") << QByteArray("1001.5") << true << 1001.5;
        QTest::newRow("exponent") << QByteArray("1.5E-010") << true << 1.5e-10;
        QTest::newRow("negative") << QByteArray("-7") << true << -7.0;
        QTest::newRow("surrounding blanks") << QByteArray(" 3.5e2\n") << true << 350.0;
        QTest::newRow("decimal comma") << QByteArray("1,5") << false << 0.0;
        QTest::newRow("empty") << QByteArray("") << false << 0.0;
        QTest::newRow("text") << QByteArray("abc") << false << 0.0;
        QTest::newRow("infinity") << QByteArray("inf") << false << 0.0;
        QTest::newRow("not a number") << QByteArray("nan") << false << 0.0;
        QTest::newRow("trailing text") << QByteArray("12abc") << false << 0.0;
    }
    void number()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        const auto parsed = parseXmlNumber(std::string_view(raw.constData(), size_t(raw.size())));
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, expected);
    }

    void reference_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << QByteArray("A1") << true << 1 << 1;
        QTest::newRow("last cell") << QByteArray("XFD1048576") << true << 1048576 << 16384;
        QTest::newRow("AA10") << QByteArray("AA10") << true << 10 << 27;
        QTest::newRow("lower case") << QByteArray("b7") << true << 7 << 2;
        QTest::newRow("column only") << QByteArray("C") << true << 0 << 3;
        QTest::newRow("row 0") << QByteArray("A0") << false << 0 << 0;
        QTest::newRow("digits only") << QByteArray("12") << false << 0 << 0;
        QTest::newRow("absolute") << QByteArray("$A$1") << false << 0 << 0;
        QTest::newRow("five letters") << QByteArray("ABCDE1") << false << 0 << 0;
        QTest::newRow("row overflows") << QByteArray("A99999999999") << false << 0 << 0;
        QTest::newRow("ten digits") << QByteArray("A1000000000") << true << 1000000000 << 1;
        QTest::newRow("leading zeros") << QByteArray("A000000000007") << true << 7 << 1;
        QTest::newRow("sign") << QByteArray("A-5") << false << 0 << 0;
        QTest::newRow("letter after the row") << QByteArray("A5B") << false << 0 << 0;
    }
    void reference()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, valid);
        QFETCH(int, row);
        QFETCH(int, column);
        const auto parsed = parseCellReference(std::string_view(raw.constData(), size_t(raw.size())));
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(parsed->row, row);
            QCOMPARE(parsed->column, column);
        }
    }

    // The digits of the row around the cell stand for that row; any others are read as they are.
    void referenceInKnownRow_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("row");
        QTest::newRow("the known row") << QByteArray("B12") << true << 12;
        QTest::newRow("lower case") << QByteArray("b12") << true << 12;
        QTest::newRow("its digits and more") << QByteArray("B123") << true << 123;
        QTest::newRow("part of its digits") << QByteArray("B1") << true << 1;
        QTest::newRow("another row") << QByteArray("B21") << true << 21;
        QTest::newRow("with a leading zero") << QByteArray("B012") << true << 12;
        QTest::newRow("column only") << QByteArray("B") << true << 0;
        QTest::newRow("its digits, no letter") << QByteArray("12") << false << 0;
        QTest::newRow("its digits behind a sign") << QByteArray("B-12") << false << 0;
    }
    void referenceInKnownRow()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, valid);
        QFETCH(int, row);
        const auto parsed
            = parseCellReference(std::string_view(raw.constData(), size_t(raw.size())), { "12", 12 });
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(parsed->row, row);
            QCOMPARE(parsed->column, 2);
        }
    }

    void isoDate_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");
        const double day = 41666; // 2014-01-27
        QTest::newRow("date") << QByteArray("2014-01-27") << true << day;
        QTest::newRow("date-time") << QByteArray("2014-01-27T12:00:00") << true << day + 0.5;
        QTest::newRow("milliseconds") << QByteArray("2014-01-27T00:00:00.500") << true << day + 0.5 / 86400;
        // A zone designator does not move the wall-clock time.
        QTest::newRow("UTC") << QByteArray("2014-01-27T06:00:00Z") << true << day + 0.25;
        QTest::newRow("offset") << QByteArray("2014-01-27T06:00:00+02:00") << true << day + 0.25;
        QTest::newRow("time only") << QByteArray("18:00:00") << true << 0.75;
        QTest::newRow("day zero") << QByteArray("1899-12-30") << true << 0.0;
        QTest::newRow("before day zero") << QByteArray("1899-12-29") << true << -1.0;
        QTest::newRow("no such day") << QByteArray("2014-02-30") << false << 0.0;
        QTest::newRow("no such time") << QByteArray("2014-01-27T25:00:00") << false << 0.0;
        QTest::newRow("text") << QByteArray("gisteren") << false << 0.0;
        QTest::newRow("empty") << QByteArray("") << false << 0.0;
    }
    void isoDate()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        const auto parsed = parseIsoDayNumber(std::string_view(raw.constData(), size_t(raw.size())));
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, expected);
    }
};

QTEST_GUILESS_MAIN(TestXlsxValues)
#include "test_xlsx_values.moc"
