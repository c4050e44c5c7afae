#include "core/common/AnsiCodePage.h"
#include "core/sepa/BankChecks.h"
#include "core/sepa/Bic.h"
#include "core/sepa/Countries.h"
#include "core/sepa/Iban.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
Q_DECLARE_METATYPE(IbanFault)

class TestBankChecks : public QObject
{
    Q_OBJECT
private slots:
    void iban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<IbanFault>("fault");
        const auto valid = IbanFault::None;
        const auto invalid = IbanFault::Invalid;
        QTest::newRow("Belgium") << u"BE68539007547034"_s << valid;
        QTest::newRow("Netherlands") << u"NL91ABNA0417164300"_s << valid;
        QTest::newRow("Germany") << u"DE89370400440532013000"_s << valid;
        QTest::newRow("France") << u"FR7630006000011234567890189"_s << valid;
        QTest::newRow("Luxembourg") << u"LU280019400644750000"_s << valid;
        QTest::newRow("Malta, the longest") << u"MT84MALT011000012345MTLCAST001S"_s << valid;
        QTest::newRow("Norway, the shortest") << u"NO9386011117947"_s << valid;
        QTest::newRow("United Kingdom") << u"GB29NWBK60161331926819"_s << valid;
        QTest::newRow("with blanks as typed") << u"BE68 5390 0754 7034"_s << invalid;
        QTest::newRow("wrong check digits") << u"BE69539007547034"_s << invalid;
        QTest::newRow("a typo in the account") << u"BE68539007547035"_s << invalid;
        QTest::newRow("two digits swapped") << u"BE68539007547304"_s << invalid;
        QTest::newRow("one digit short for Belgium") << u"BE6853900754703"_s << invalid;
        // Valid check digits, but the Netherlands has 18 characters.
        QTest::newRow("wrong length for its country") << u"NL06ABNA04171643001"_s << invalid;
        QTest::newRow("lower case") << u"nl91abna0417164300"_s << invalid;
        QTest::newRow("lower case bank code") << u"NL91abna0417164300"_s << invalid;
        QTest::newRow("digits where the country belongs") << u"1291ABNA0417164300"_s << invalid;
        QTest::newRow("longer than 34") << u"XX00"_s + QString(31, u'1') << invalid;
        QTest::newRow("country and check digits only") << u"BE68"_s << invalid;
        QTest::newRow("empty") << QString() << invalid;
        QTest::newRow("line break behind") << u"BE68539007547034\n"_s << invalid;
        // The BBAN's structure: the Netherlands has four letters where its bank code belongs.
        QTest::newRow("digits where the Dutch bank code belongs") << u"NL5312340417164300"_s << invalid;
        // Outside SEPA: an IBAN that is valid, of a country whose accounts SEPA does not collect from.
        QTest::newRow("Turkey") << u"TR330006100519786457841326"_s << IbanFault::OutsideSepa;
        QTest::newRow("Brazil") << u"BR1800360305000010009795493C1"_s << IbanFault::OutsideSepa;
        QTest::newRow("Saudi Arabia") << u"SA0380000000608010167519"_s << IbanFault::OutsideSepa;
        // Check digits that hold, of a country that is in no registry.
        QTest::newRow("invented country") << u"QQ85123456789012"_s << invalid;
    }
    void iban()
    {
        QFETCH(QString, iban);
        QFETCH(IbanFault, fault);
        QCOMPARE(ibanFault(iban), fault);
        QCOMPARE(ibanFault(QByteArrayView(toAnsi(iban))), fault);
    }

    // The example IBAN of every country of the registry is valid; those of SEPA countries are collected.
    void everyRegistryExamplePasses()
    {
        QFile examples(QStringLiteral(ZELVORA_FIXTURES "/iban_registry_examples.tsv"));
        QVERIFY(examples.open(QIODevice::ReadOnly | QIODevice::Text));
        int countries = 0;
        while (!examples.atEnd()) {
            const QString line = QString::fromUtf8(examples.readLine()).trimmed();
            if (line.startsWith(u'#'))
                continue;
            const QString iban = line.section(u'\t', 1);
            const IbanFault expected
                = isSepaCountry(iban.first(2)) ? IbanFault::None : IbanFault::OutsideSepa;
            QVERIFY2(ibanFault(iban) == expected, qPrintable(iban));
            ++countries;
        }
        QCOMPARE(countries, 89);
    }

    // Per national check: published accounts that pass, and an account with one digit changed and its IBAN
    // check digits made anew, which only the national check refuses.
    void nationalCheckDigits_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("valid");
        const QList<std::pair<QString, QString>> accounts {
            { u"BE70000000002525"_s, u"BE18539008547034"_s },
            { u"FR7030002005500000157845Z02"_s, u"FR5820041010050500023M02606"_s },
            { u"MC5812098041241755050020076"_s, u"MC4311222000010123466789030"_s },
            { u"ES4400490001532110022225"_s, u"ES8621000418450200151332"_s },
            { u"IT38R0760103000000000900050"_s, u"IT45X0542811101000010123456"_s },
            { u"SM34U0606709808000080101601"_s, u"SM71U0322509800000010270100"_s },
            { u"PT50003500270008240223053"_s, u"PT94000201231234667890154"_s },
            { u"NO3932074068323"_s, u"NO5986011118947"_s },
            { u"FI1840551110001397"_s, u"FI1612345600100785"_s },
            { u"EE351010052031000004"_s, u"EE332200221020245685"_s },
            { u"SI56040000277766910"_s, u"SI51263300012139086"_s },
            { u"ME25520000000000518831"_s, u"ME10505000012355678951"_s },
            { u"RS35200262749130103349"_s, u"RS20260005601011611379"_s },
            { u"MK07300000001327966"_s, u"MK55250120000068984"_s },
            { u"BA391610200033560061"_s, u"BA341290079401128494"_s },
            { u"HR6923400091511555516"_s, u"HR6010010051863010160"_s },
            { u"PL16116022020000000277183060"_s, u"PL83109011140000071219812874"_s },
            { u"CZ3308000000000011998822"_s, u"CZ1608000000192000155399"_s },
            { u"SK6502000000000000665555"_s, u"SK7912000000198742647541"_s },
            { u"HU37104050040002654700000000"_s, u"HU08117730161111101800001000"_s },
            { u"IS460342260000125302692649"_s, u"IS610159260076545511730339"_s },
        };
        for (const auto& [valid, changed] : accounts) {
            QTest::addRow("%s published", qPrintable(valid.first(2))) << valid << true;
            QTest::addRow("%s changed", qPrintable(changed.first(2))) << changed << false;
        }
        // The Netherlands has no national check since 2020: the old eleven test would refuse this one.
        QTest::newRow("NL Giro555") << u"NL08INGB0000000555"_s << true;
    }
    void nationalCheckDigits()
    {
        QFETCH(QString, iban);
        QFETCH(bool, valid);
        // Bosnia and Herzegovina is outside SEPA; its accounts are still checked.
        QCOMPARE(ibanFault(iban) != IbanFault::Invalid, valid);
    }

    // An IBAN as people type it is written without its separators and in capitals.
    void ibanAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("blanks") << u"BE68 5390 0754 7034"_s;
        QTest::newRow("hyphens and a tab") << u"BE68-5390-0754\t7034"_s;
        QTest::newRow("no-break spaces") << u"BE68\u00A05390\u202F0754 7034"_s;
        QTest::newRow("lower case") << u"be68539007547034"_s;
    }
    void ibanAsTyped()
    {
        QFETCH(QString, typed);
        QCOMPARE(ibanForm(typed), u"BE68539007547034"_s);
        QCOMPARE(ibanFault(ibanForm(typed)), IbanFault::None);
    }

    void bic_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<bool>("valid");
        QTest::newRow("8 characters") << u"GEBABEBB"_s << true;
        QTest::newRow("11 characters") << u"GEBABEBB036"_s << true;
        QTest::newRow("digit as location") << u"DEUTDEFF500"_s << true;
        QTest::newRow("location 2") << u"ABCDBE22"_s << true;
        QTest::newRow("Kosovo") << u"ABCDXKPR"_s << true;
        QTest::newRow("location 0 or 1") << u"ABCDBE01"_s << false;
        QTest::newRow("O as second location letter") << u"ABCDBEBO"_s << false;
        QTest::newRow("9 characters") << u"GEBABEBB0"_s << false;
        QTest::newRow("10 characters") << u"GEBABEBB03"_s << false;
        QTest::newRow("12 characters") << u"GEBABEBB0360"_s << false;
        QTest::newRow("7 characters") << u"GEBABEB"_s << false;
        QTest::newRow("lower case") << u"gebabebb"_s << false;
        QTest::newRow("digit in the bank code") << u"GEB4BEBB"_s << false;
        QTest::newRow("digit in the country") << u"GEBAB3BB"_s << false;
        QTest::newRow("no country") << u"GEBAXXBB"_s << false;
        QTest::newRow("UK for GB") << u"NWBKUK2L"_s << false;
        QTest::newRow("blanks") << u" COBA DE FF "_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void bic()
    {
        QFETCH(QString, bic);
        QFETCH(bool, valid);
        QCOMPARE(isValidBic(bic), valid);
        QCOMPARE(isValidBic(QByteArrayView(toAnsi(bic))), valid);
    }

    void testBic()
    {
        QVERIFY(isTestBic("GEBABE20"));
        QVERIFY(isTestBic("GEBABE20XXX"));
        QVERIFY(!isTestBic("GEBABE22"));
        QVERIFY(!isTestBic("GEBABEBB"));
        QCOMPARE(bicForm(u"gebabebb"_s), u"GEBABEBB"_s);
    }

    void creditorIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("valid");
        QTest::newRow("Belgium") << u"BE81ZZZ0123456749"_s << true;
        QTest::newRow("Belgium, an enterprise number beginning with 0") << u"BE73ZZZ0417053874"_s << true;
        QTest::newRow("Netherlands") << u"NL69ZZZ123456780000"_s << true;
        QTest::newRow("Germany") << u"DE98ZZZ09999999999"_s << true;
        // The business code takes no part in the check digits.
        QTest::newRow("another business code") << u"BE81ABC0123456749"_s << true;
        QTest::newRow("wrong check digits") << u"BE32ZZZ0123456749"_s << false;
        QTest::newRow("a typo in the national part") << u"BE81ZZZ0123456748"_s << false;
        // The check digits hold, but the national part is no enterprise number (its modulo 97 fails).
        QTest::newRow("Belgium, no enterprise number") << u"BE68ZZZ0123456789"_s << false;
        QTest::newRow("Belgium, an enterprise number of 9 digits") << u"BE57ZZZ041705387"_s << false;
        // The check digits hold, but the national part is no KvK number of 8 digits and 4 digits.
        QTest::newRow("Netherlands, 5 digits") << u"NL96ZZZ12345"_s << false;
        QTest::newRow("Netherlands, the KvK number alone") << u"NL38ZZZ12345678"_s << false;
        QTest::newRow("Netherlands, 13 digits") << u"NL77ZZZ1234567800001"_s << false;
        QTest::newRow("Netherlands, a letter") << u"NL28ZZZ12345678000A"_s << false;
        QTest::newRow("lower case") << u"be81zzz0123456749"_s << false;
        QTest::newRow("no national part") << u"BE68ZZZ"_s << false;
        QTest::newRow("national part of 29") << u"BE00ZZZ"_s + QString(29, u'1') << false;
        QTest::newRow("blank inside") << u"BE81ZZZ 0123456749"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void creditorIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, valid);
        QCOMPARE(isValidCreditorIdentifier(identifier), valid);
    }

    void countryCode_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("valid");
        QTest::newRow("BE") << u"BE"_s << true;
        QTest::newRow("Kosovo") << u"XK"_s << true;
        QTest::newRow("Zimbabwe, the last") << u"ZW"_s << true;
        QTest::newRow("Andorra, the first") << u"AD"_s << true;
        QTest::newRow("UK for GB") << u"UK"_s << false;
        QTest::newRow("EL for GR") << u"EL"_s << false;
        QTest::newRow("two capitals of no country") << u"QQ"_s << false;
        QTest::newRow("lower case") << u"be"_s << false;
        QTest::newRow("name") << u"Belgie"_s << false;
        QTest::newRow("one letter") << u"B"_s << false;
        QTest::newRow("blank behind") << u"BE "_s << false;
        QTest::newRow("accented capital") << u"\u00C9S"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void countryCode()
    {
        QFETCH(QString, country);
        QFETCH(bool, valid);
        QCOMPARE(isCountryCode(country), valid);
        QCOMPARE(isCountryCode(QByteArrayView(toAnsi(country))), valid);
    }

    // The SEPA countries, those of the EEA among them, and the countries of BIC and IBAN that belong
    // together.
    void countries()
    {
        for (const char16_t* code : { u"BE", u"NL", u"IS", u"LI", u"NO" })
            QVERIFY(isEeaCountry(QStringView(code)) && isSepaCountry(QStringView(code)));
        for (const char16_t* code :
            { u"CH", u"GB", u"GI", u"MC", u"SM", u"VA", u"AD", u"AL", u"MD", u"ME", u"MK", u"RS" })
            QVERIFY(!isEeaCountry(QStringView(code)) && isSepaCountry(QStringView(code)));
        for (const char16_t* code : { u"TR", u"BR", u"SA", u"US", u"UA" })
            QVERIFY(!isSepaCountry(QStringView(code)));
        QVERIFY(belongTogether(u"BE", u"BE"));
        QVERIFY(belongTogether(u"GB", u"JE"));
        QVERIFY(belongTogether(u"GB", u"GG"));
        QVERIFY(belongTogether(u"GB", u"IM"));
        QVERIFY(belongTogether(u"MC", u"FR"));
        QVERIFY(belongTogether(u"FR", u"RE"));
        QVERIFY(!belongTogether(u"BE", u"NL"));
        QVERIFY(!belongTogether(u"FR", u"MC"));
        QVERIFY(!belongTogether(u"JE", u"GB"));
    }

    void lengthCountsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("70") << QString(70, u'a') << true;
        QTest::newRow("71") << QString(71, u'a') << false;
        QTest::newRow("69 and a pair of surrogates") << QString(69, u'a') + u"\U0001F600"_s << true;
        QTest::newRow("70 and a pair of surrogates") << QString(70, u'a') + u"\U0001F600"_s << false;
    }
    void lengthCountsCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(fitsLength(text, 70), fits);
    }
};

QTEST_GUILESS_MAIN(TestBankChecks)
#include "test_bankchecks.moc"
