#include "core/common/ZelvoraError.h"
#include "core/spreadsheet/CellConversion.h"

#include <QLocale>
#include <QTest>

Q_DECLARE_METATYPE(CellValue)

namespace {
const QLocale dutchBelgium(QLocale::Dutch, QLocale::Belgium);
const QLocale englishUs(QLocale::English, QLocale::UnitedStates);
}

class TestCellConversion : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(dutchBelgium); }

    void toText_data()
    {
        QTest::addColumn<CellValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << CellValue::empty() << "";
        QTest::newRow("whole-valued real") << CellValue::real(1001) << "1001";
        QTest::newRow("fifteen whole digits") << CellValue::real(999999999999999) << "999999999999999";
        QTest::newRow("sixteen whole digits") << CellValue::real(1e15) << "1E+15";
        QTest::newRow("real with fraction") << CellValue::real(1001.5) << "1001,5";
        QTest::newRow("no group separator") << CellValue::real(1234567.25) << "1234567,25";
        QTest::newRow("15 significant digits") << CellValue::real(0.1 + 0.2) << "0,3";
        QTest::newRow("negative real") << CellValue::real(-0.5) << "-0,5";
        QTest::newRow("large real") << CellValue::real(123456789012345678.0) << "1,23456789012346E+17";
        QTest::newRow("small real") << CellValue::real(1.5e-7) << "1,5E-07";
        QTest::newRow("whole number") << CellValue::whole(1001) << "1001";
        QTest::newRow("negative whole number") << CellValue::whole(-42) << "-42";
        QTest::newRow("long whole number") << CellValue::whole(123456789012345678.0) << "123456789012345680";
        QTest::newRow("currency") << CellValue::currency(1234.5678) << "1234,5678";
        QTest::newRow("date") << CellValue::date(41703) << "5/03/2014";
        QTest::newRow("date and time") << CellValue::date(41703.75) << "5/03/2014 18:00:00";
        QTest::newRow("true") << CellValue::boolean(true) << "True";
        QTest::newRow("false") << CellValue::boolean(false) << "False";
        QTest::newRow("text unchanged") << CellValue::textValue(" 12,50 ") << " 12,50 ";
        QTest::newRow("single blank") << CellValue::textValue(" ") << " ";
    }
    void toText()
    {
        QFETCH(CellValue, value);
        QFETCH(QString, text);
        QCOMPARE(CellToText(value), text);
    }

    void toReal_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<CellValue>("value");
        QTest::addColumn<double>("real");
        QTest::newRow("empty") << dutchBelgium << CellValue::empty() << 0.0;
        QTest::newRow("real") << dutchBelgium << CellValue::real(-5.25) << -5.25;
        QTest::newRow("whole") << dutchBelgium << CellValue::whole(7) << 7.0;
        QTest::newRow("currency") << dutchBelgium << CellValue::currency(12.3457) << 12.3457;
        QTest::newRow("date is its day number") << dutchBelgium << CellValue::date(41703.75) << 41703.75;
        QTest::newRow("true is -1") << dutchBelgium << CellValue::boolean(true) << -1.0;
        QTest::newRow("false is 0") << dutchBelgium << CellValue::boolean(false) << 0.0;
        QTest::newRow("decimal comma") << dutchBelgium << CellValue::textValue("12,50") << 12.5;
        QTest::newRow("digits only") << dutchBelgium << CellValue::textValue("1234") << 1234.0;
        QTest::newRow("leading zeros") << dutchBelgium << CellValue::textValue("0012,50") << 12.5;
        QTest::newRow("many decimals")
            << dutchBelgium << CellValue::textValue("0,1000000000000000055511151231257827") << 0.1;
        QTest::newRow("group separator") << dutchBelgium << CellValue::textValue("1.234,5") << 1234.5;
        QTest::newRow("blanks around") << dutchBelgium << CellValue::textValue(" 7 ") << 7.0;
        QTest::newRow("exponent") << dutchBelgium << CellValue::textValue("1,5e3") << 1500.0;
        QTest::newRow("plus sign") << dutchBelgium << CellValue::textValue("+12,5") << 12.5;
        QTest::newRow("decimal point elsewhere") << englishUs << CellValue::textValue("12.50") << 12.5;
    }
    void toReal()
    {
        QFETCH(QLocale, locale);
        QFETCH(CellValue, value);
        QFETCH(double, real);
        QLocale::setDefault(locale);
        QCOMPARE(CellToReal(value), real);
    }

    void toRealFails_data()
    {
        QTest::addColumn<CellValue>("value");
        QTest::newRow("error value") << CellValue::error("#N/A");
        QTest::newRow("word") << CellValue::textValue("abc");
        QTest::newRow("empty text") << CellValue::textValue("");
        QTest::newRow("point under a comma locale") << CellValue::textValue("12.5");
        QTest::newRow("two separators") << CellValue::textValue("1,5,5");
        QTest::newRow("overflow") << CellValue::textValue("1e400");
        QTest::newRow("infinity") << CellValue::textValue("inf");
        QTest::newRow("not a number") << CellValue::textValue("nan");
        QTest::newRow("hexadecimal") << CellValue::textValue("0x10");
        QTest::newRow("double sign") << CellValue::textValue("+-5");
        QTest::newRow("amount with currency") << CellValue::textValue("12,50 EUR");
    }
    void toRealFails()
    {
        QFETCH(CellValue, value);
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, CellToReal(value));
    }

    // A customer number read from a number cell must stay a code-page text: digits, sign and exponent
    // are ASCII in every locale, only the decimal separator is the user's.
    void realInAsciiDigits_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("Persian digits") << QLocale(QLocale::Persian, QLocale::Iran) << 1001.0 << "1001";
        QTest::newRow("Arabic decimal separator")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << 1001.5 << QString::fromUtf8("1001٫5");
        QTest::newRow("minus sign and exponent")
            << QLocale(QLocale::Swedish, QLocale::Sweden) << -1.5e-7 << "-1,5E-07";
    }
    void realInAsciiDigits()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QCOMPARE(CellToText(CellValue::real(value)), text);
    }

    // Locale time formats name the zone in several places; a day number has none.
    void timeOfDayWithoutZone_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("zone in brackets") << QLocale(QLocale::Catalan, QLocale::Spain) << "5/3/14 18:00:05";
        QTest::newRow("zone in square brackets")
            << QLocale(QLocale::Chinese, QLocale::HongKong) << QString::fromUtf8("5/3/2014 下午6:00:05");
        QTest::newRow("zone first") << QLocale(QLocale::Nuer, QLocale::SouthSudan)
                                    << QString::fromUtf8("5/03/2014 6:00:05 TŊ");
    }
    void timeOfDayWithoutZone()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QCOMPARE(CellToText(CellValue::date(41703.75 + 5.0 / 86400)), text);
    }

    // A text whose reading depends on the regional format: one separator between a digit and exactly three
    // digits, or both kinds.
    void separatorsDependOnRegion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("depends");
        QTest::newRow("dot and three digits") << "1.250" << true;
        QTest::newRow("comma and three digits") << "1,250" << true;
        QTest::newRow("negative") << "-1.250" << true;
        QTest::newRow("both kinds") << "1.250,50" << true;
        QTest::newRow("both kinds the other way") << "1,250.50" << true;
        QTest::newRow("two decimals") << "12,50" << false;
        QTest::newRow("four digits behind") << "1.2345" << false;
        QTest::newRow("no digit before") << ".250" << false;
        QTest::newRow("two of one kind") << "1.250.000" << false;
        QTest::newRow("no separator") << "1250" << false;
    }
    void separatorsDependOnRegion()
    {
        QFETCH(QString, text);
        QFETCH(bool, depends);
        QCOMPARE(::separatorsDependOnRegion(text), depends);
    }

    void errorValueHasNoText()
    {
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, CellToText(CellValue::error("#DIV/0!")));
    }
};

QTEST_GUILESS_MAIN(TestCellConversion)
#include "test_cellconversion.moc"
