#include "core/common/AnsiCodePage.h"
#include "core/common/DayNumber.h"
#include "core/common/ZelvoraError.h"
#include "core/document/DateFormatters.h"
#include "core/document/XmlEscape.h"
#include "core/sepa/Amounts.h"
#include "core/sepa/TextCleaning.h"
#include "support/ReplaceAll.h"
#include "support/XmlEscapedText.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The cents an amount rounds to, read off its exact decimal expansion: the fixed form of a double ends
// within 1074 decimals, so std::to_chars writes it whole. Half away from zero on the third decimal.
QString centsByDecimalExpansion(double amount)
{
    std::string exact(2000, '\0');
    const auto end = std::to_chars(
        exact.data(), exact.data() + exact.size(), std::fabs(amount), std::chars_format::fixed, 1074)
                         .ptr;
    exact.resize(size_t(end - exact.data()));
    const size_t point = exact.find('.');
    quint64 cents = std::stoull(exact.substr(0, point)) * 100 + std::stoull(exact.substr(point + 1, 2));
    if (exact[point + 3] >= '5')
        ++cents;
    const QString digits = QString::number(cents).rightJustified(3, u'0');
    return (std::signbit(amount) && cents != 0 ? QStringLiteral("-") : QString()) + digits.chopped(2) + u'.'
        + digits.right(2);
}

// A day number from a date and a time of day given in seconds.
double at(QDate date, int hour, int minute, double second)
{
    return toDayNumber(date) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

}

class TestFormatters : public QObject
{
    Q_OBJECT
private slots:
    void dates_data()
    {
        QTest::addColumn<double>("dateTime");
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("dateTimeIso");
        QTest::newRow("millisecond dropped") << at(QDate(2014, 3, 5), 9, 7, 3.25) << "20140305"
                                             << "2014-03-05"
                                             << "090703"
                                             << "2014-03-05T09:07:03";
        QTest::newRow("rounds into next year") << at(QDate(2014, 12, 31), 23, 59, 59.9996) << "20150101"
                                               << "2015-01-01"
                                               << "000000"
                                               << "2015-01-01T00:00:00";
        QTest::newRow("never rounded into the second") << at(QDate(2014, 3, 5), 9, 7, 59.999) << "20140305"
                                                       << "2014-03-05"
                                                       << "090759"
                                                       << "2014-03-05T09:07:59";
        QTest::newRow("day zero") << 0.0 << "18991230"
                                  << "1899-12-30"
                                  << "000000"
                                  << "1899-12-30T00:00:00";
        QTest::newRow("afternoon, 24-hour clock") << at(QDate(2014, 3, 5), 13, 5, 0) << "20140305"
                                                  << "2014-03-05"
                                                  << "130500"
                                                  << "2014-03-05T13:05:00";
        // Before day zero the time of day still counts forward from midnight.
        QTest::newRow("before day zero") << -1.25 << "18991229"
                                         << "1899-12-29"
                                         << "060000"
                                         << "1899-12-29T06:00:00";
        QTest::newRow("year without leading zeros") << at(QDate(999, 1, 2), 0, 0, 0) << "9990102"
                                                    << "999-01-02"
                                                    << "000000"
                                                    << "999-01-02T00:00:00";
    }
    void dates()
    {
        QFETCH(double, dateTime);
        QFETCH(QString, compact);
        QFETCH(QString, iso);
        QFETCH(QString, time);
        QFETCH(QString, dateTimeIso);
        QCOMPARE(FormatDateCompact(dateTime), compact);
        QCOMPARE(FormatDateIso(dateTime), iso);
        QCOMPARE(FormatTimeCompact(dateTime), time);
        QCOMPARE(FormatDateTimeIso(dateTime), dateTimeIso);
    }

    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("negative zero") << -0.0 << "0.00";
        QTest::newRow("12.5") << 12.5 << "12.50";
        QTest::newRow("5") << 5.0 << "5.00";
        QTest::newRow("1234.5") << 1234.5 << "1234.50";
        QTest::newRow("0.005 held above the tie") << 0.005 << "0.01";
        QTest::newRow("0.004") << 0.004 << "0.00";
        QTest::newRow("1234.567") << 1234.567 << "1234.57";
        QTest::newRow("0.125 exact tie") << 0.125 << "0.13";
        QTest::newRow("2.675 held below the tie") << 2.675 << "2.67";
        QTest::newRow("-12.5") << -12.5 << "-12.50";
        QTest::newRow("-0.004 loses its sign") << -0.004 << "0.00";
        QTest::newRow("-0.005") << -0.005 << "-0.01";
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30";
        QTest::newRow("999999.99") << 999999.99 << "999999.99";
        QTest::newRow("1000000") << 1000000.0 << "1000000.00";
        QTest::newRow("1234567.89 keeps its cents") << 1234567.89 << "1234567.89";
        QTest::newRow("12345678.9 keeps its tenth") << 12345678.9 << "12345678.90";
        QTest::newRow("100000000") << 100000000.0 << "100000000.00";
        // Near-ties decided on the binary value, at several magnitudes.
        QTest::newRow("1.005 held below") << 1.005 << "1.00";
        QTest::newRow("1234.565 held above") << 1234.565 << "1234.57";
        QTest::newRow("999999.995 held below") << 999999.995 << "999999.99";
        QTest::newRow("1234567.885 held above") << 1234567.885 << "1234567.89";
        QTest::newRow("12345678.905 held below") << 12345678.905 << "12345678.90";
        QTest::newRow("99999999.995 carries through") << 99999999.995 << "100000000.00";
        QTest::newRow("-99999999.995") << -99999999.995 << "-100000000.00";
        // Exact ties go away from zero, also where a cent is close to the last bit of the double.
        QTest::newRow("-0.125 exact tie") << -0.125 << "-0.13";
        QTest::newRow("0.625 exact tie") << 0.625 << "0.63";
        QTest::newRow("1e15 + 0.125 exact tie") << 1000000000000000.125 << "1000000000000000.13";
        QTest::newRow("-1e15 - 0.375 exact tie") << -1000000000000000.375 << "-1000000000000000.38";
        QTest::newRow("2^52 - 0.5") << 4503599627370495.5 << "4503599627370495.50";
        QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992.00";
        QTest::newRow("1e20, every digit") << 1e20 << "100000000000000000000.00";
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "0.00";
        QTest::newRow("negative smallest subnormal") << -std::numeric_limits<double>::denorm_min() << "0.00";
    }
    void amounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(FormatAmount(amount), text);
    }

    // Cents round exactly as the text does, so sums made in cents match the amounts written.
    void cents_data() { amounts_data(); }
    void cents()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        if (std::fabs(amount) < 92233720368547758.0)
            QCOMPARE(formatCents(amountToCents(amount)), text);
        else
            QVERIFY_THROWS_EXCEPTION(ZelvoraError, amountToCents(amount));
    }

    // Amounts of every size a list holds, many of them a hair's breadth from half a cent, round as their
    // exact decimal expansion says.
    void amountsRoundAsTheirExactValue()
    {
        QRandomGenerator random(20261217);
        for (int i = 0; i < 20000; ++i) {
            const double cents = std::floor(random.bounded(1e11)) + 0.5;
            const double near = std::nextafter(cents / 100, random.bounded(2) ? 0.0 : 1e12);
            for (const double amount : { cents / 100, near, -near, random.bounded(1e6) }) {
                const QString expected = centsByDecimalExpansion(amount);
                QCOMPARE(FormatAmount(amount), expected);
                QCOMPARE(formatCents(amountToCents(amount)), expected);
            }
        }
    }

    void largestAmountIsWrittenWhole()
    {
        const QString text = FormatAmount(-std::numeric_limits<double>::max());
        QCOMPARE(text.size(), 1 + 309 + 3);
        QVERIFY(text.startsWith(QLatin1String("-17976931348623157")));
        QVERIFY(text.endsWith(QLatin1String("858368.00")));
    }

    void notFinite_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "INF";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-INF";
    }
    void notFinite()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(FormatAmount(amount), text);
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, amountToCents(amount));
    }

    void centsLimits_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("fits");
        QTest::newRow("9.2e16") << 9.2e16 << true;
        QTest::newRow("-9.2e16") << -9.2e16 << true;
        // Neighbouring doubles on either side of the largest 64-bit count of cents.
        QTest::newRow("last that fits") << 92233720368547744.0 << true;
        QTest::newRow("first that does not") << 92233720368547760.0 << false;
        QTest::newRow("negative, last that fits") << -92233720368547744.0 << true;
        QTest::newRow("negative, first that does not") << -92233720368547760.0 << false;
        QTest::newRow("1e20") << 1e20 << false;
        QTest::newRow("-1e300") << -1e300 << false;
    }
    void centsLimits()
    {
        QFETCH(double, amount);
        QFETCH(bool, fits);
        if (fits)
            QCOMPARE(formatCents(amountToCents(amount)), FormatAmount(amount));
        else
            QVERIFY_THROWS_EXCEPTION(ZelvoraError, amountToCents(amount));
    }

    void centsAsText_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0.00";
        QTest::newRow("one cent") << qint64(1) << "0.01";
        QTest::newRow("minus ten cents") << qint64(-10) << "-0.10";
        QTest::newRow("-1250") << qint64(-1250) << "-12.50";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "92233720368547758.07";
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-92233720368547758.08";
    }
    void centsAsText()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(formatCents(cents), text);
    }

    // Every text that goes into the document is spelled as a person writes it without accents, in the SEPA
    // basic Latin set.
    void cleanSepaText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("accents off, & as +")
            << QStringLiteral("Caf\u00e9 Cr\u00e8me & Th\u00e9") << "Cafe Creme + The";
        QTest::newRow("diaeresis") << QStringLiteral(
            "No\u00ebl Dani\u00ebls Zo\u00eb M\u00fcller Z\u00fcrich")
                                   << "Noel Daniels Zoe Muller Zurich";
        QTest::newRow("circumflex, cedilla, tilde")
            << QStringLiteral("J\u00e9r\u00f4me Lema\u00eetre Fa\u00e7ade Pe\u00f1a")
            << "Jerome Lemaitre Facade Pena";
        QTest::newRow("capitals stay capitals")
            << QStringLiteral("\u00c9mile \u00c9COLE \u00c7A \u00d8DEG\u00c5RD") << "Emile ECOLE CA ODEGARD";
        QTest::newRow("letters spelled out")
            << QStringLiteral("Wei\u00df \u00c6sop \u00e6 \u0152uvre \u0153uf")
            << "Weiss Aesop ae Oeuvre oeuf";
        // A capital spelled with two letters, as a person writes it: before a small letter the second is
        // small, in capitals and alone both are capitals.
        QTest::newRow("capital ligatures before small letters")
            << QStringLiteral("\u00c6lfgifu \u00de\u00f3rsd\u00f3ttir") << "Aelfgifu Thorsdottir";
        QTest::newRow("capital ligatures in capitals")
            << QStringLiteral("\u00c6SIR \u0152UVRE \u00de\u00d3R") << "AESIR OEUVRE THOR";
        QTest::newRow("capital ligatures alone") << QStringLiteral("\u00c6 \u0152-\u00de.") << "AE OE-TH.";
        QTest::newRow("capital ligature before a digit") << QStringLiteral("\u00c61") << "AE1";
        QTest::newRow("capital ligature with an accent") << QStringLiteral("\u01fcvar") << "Aevar";
        // Dutch writes both letters of IJ as capitals at the start of a word.
        QTest::newRow("IJ") << QStringLiteral("\u0132sselmeer \u0133s") << "IJsselmeer ijs";
        QTest::newRow("capital digraphs") << QStringLiteral("\u01c7ubljana \u01c4EMAL") << "Ljubljana DZEMAL";
        QTest::newRow("ring and stroke")
            << QStringLiteral("\u00d8degaard \u00e5 \u0141\u00f3d\u017a") << "Odegaard a Lodz";
        QTest::newRow("typographic quotes and dashes")
            << QStringLiteral("l\u2019\u00e9t\u00e9 \u2018x\u2019 a\u2013b c\u2014d") << "l'ete 'x' a-b c-d";
        QTest::newRow("Greek name") << QStringLiteral(
            "\u03a0\u03b1\u03c0\u03b1\u03b4\u03cc\u03c0\u03bf\u03c5\u03bb\u03bf\u03c2")
                                    << "Papadopoulos";
        QTest::newRow("Polish name") << QStringLiteral("Wa\u0142\u0119sa") << "Walesa";
        QTest::newRow("letter and combining accent") << QStringLiteral("Jose\u0301") << "Jose";
        QTest::newRow("ASCII already") << "De Vries Sport vzw 12/3"
                                       << "De Vries Sport vzw 12/3";
        QTest::newRow("tab and line break") << "a\tb\r\nc"
                                            << "abc";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("allowed punctuation") << " /-?:().,'+"
                                             << " /-?:().,'+";
        QTest::newRow("markup and quotes") << "{x}<y>&\"z\"_*;=!@#$%\\`~|[]"
                                           << "xy+z";
        QTest::newRow("case and blanks kept") << "  aZ 09  "
                                              << "  aZ 09  ";
        QTest::newRow("no Latin spelling: dropped") << QStringLiteral("x\U0001F600y \u20ac") << "xy ";
        QTest::newRow("full-width letter") << QStringLiteral("\uff21B") << "AB";
    }
    void cleanSepaText()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(CleanSepaText(text), cleaned);

        // The list's code page spells the same, byte by byte.
        const QByteArray bytes = toAnsi(text);
        if (fromAnsi(bytes) == text.normalized(QString::NormalizationForm_C)) {
            QByteArray cleanedBytes;
            cleanSepaTextInto(bytes, cleanedBytes);
            QCOMPARE(QString::fromLatin1(cleanedBytes), cleaned);
            QVERIFY(!cleanedLongerThan(bytes, cleaned.size()));
            QVERIFY(cleaned.isEmpty() || cleanedLongerThan(bytes, cleaned.size() - 1));
        }
    }

    // The document writes a cleaned value as it is: no byte of the code page may clean to anything that XML
    // escapes or that is not ASCII.
    void cleanedBytesNeedNoEscaping()
    {
        QByteArray everyByte;
        for (int byte = 0; byte < 256; ++byte)
            everyByte.append(char(byte));
        QByteArray cleaned;
        cleanSepaTextInto(everyByte, cleaned);
        QVERIFY(std::all_of(cleaned.cbegin(), cleaned.cend(), [](char c) { return uchar(c) < 0x80; }));
        QCOMPARE(xmlEscape(QString::fromLatin1(cleaned)), QString::fromLatin1(cleaned));
        QVERIFY(cleaned.endsWith("nooooo/ouuuuythy")); // ñ to ÿ as their base letters, ÷ as /, þ spelled th
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("placeholder") << "Mndt-{{x}}"
                                     << "{{x}}"
                                     << "42"
                                     << "Mndt-42";
        QTest::newRow("no overlap") << "aaa"
                                    << "aa"
                                    << "b"
                                    << "ba";
        QTest::newRow("replacement not searched again") << "xx"
                                                        << "x"
                                                        << "xx"
                                                        << "xxxx";
        QTest::newRow("empty replacement deletes") << "a b c"
                                                   << " "
                                                   << ""
                                                   << "abc";
        QTest::newRow("empty search") << "abc"
                                      << ""
                                      << "z"
                                      << "abc";
        QTest::newRow("empty text") << ""
                                    << "a"
                                    << "b"
                                    << "";
        QTest::newRow("case counts") << "ABC"
                                     << "b"
                                     << "x"
                                     << "ABC";
        QTest::newRow("at both ends") << "-a-"
                                      << "-"
                                      << "+"
                                      << "+a+";
        QTest::newRow("longer placeholder untouched") << "{{PmtInf_PmtInfId}}{{PmtInf}}"
                                                      << "{{PmtInf}}"
                                                      << "X"
                                                      << "{{PmtInf_PmtInfId}}X";
        QTest::newRow("half of a surrogate pair") << QStringLiteral("a\U0001F600") << QString(QChar(0xD83D))
                                                  << "?" << QStringLiteral("a?") + QChar(0xDE00);
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(ReplaceAll(text, search, replacement), result);
    }
};

QTEST_GUILESS_MAIN(TestFormatters)
#include "test_formatters.moc"
