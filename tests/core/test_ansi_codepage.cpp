#include "core/common/AnsiCodePage.h"
#include "core/debtors/DebtorList.h"
#include "core/document/XmlEscape.h"
#include "core/sepa/TextCleaning.h"
#include "core/settings/IniFile.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Windows-1250 (Central European), as Python's cp1250 codec gives it; its undefined bytes as the control
// characters of the same number, as Windows' own conversion gives them.
AnsiCharacters windows1250()
{
    constexpr std::array<char16_t, 128> upperHalf
        = { 0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
              0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
              0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
              0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
              0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
              0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
              0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
              0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
              0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
              0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
              0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9 };
    AnsiCharacters characters {};
    for (int byte = 0; byte < 256; ++byte)
        characters[size_t(byte)] = byte < 0x80 ? char16_t(byte) : upperHalf[size_t(byte - 0x80)];
    return characters;
}

}

// A Windows whose ANSI code page is not Windows-1252 (a Polish or Czech one) holds the list in its own: what
// that code page holds is kept as typed, the rest spelled; the bank still gets the SEPA characters.
class TestAnsiCodePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useAnsiCodePage(windows1250()); }

    void listHoldsWhatTheCodePageHolds_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("written"); // in the document, UTF-8
        QTest::addColumn<QByteArray>("forTheBank");
        QTest::newRow("Polish and Czech letters kept")
            << QString::fromUtf8("Wałęsa Dvořák Łódź") << QString::fromUtf8("Wałęsa Dvořák Łódź")
            << QByteArray("Wałęsa Dvořák Łódź") << QByteArray("Walesa Dvorak Lodz");
        QTest::newRow("what 1250 cannot hold is spelled")
            << QString::fromUtf8("Ångström Ωmega Æsir") << QString::fromUtf8("Angström Omega Aesir")
            << QByteArray("Angström Omega Aesir") << QByteArray("Angstrom Omega Aesir");
        QTest::newRow("a capital ligature in capitals, spelled")
            << QString::fromUtf8("ÆSIR") << QString::fromUtf8("AESIR") << QByteArray("AESIR")
            << QByteArray("AESIR");
    }
    void listHoldsWhatTheCodePageHolds()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, forTheBank);
        DebtorList list;
        list.append();
        list.assignText(Debtor::Naam, given);
        list.post();
        QCOMPARE(list.record(0).text(Debtor::Naam), stored);

        const QByteArrayView bytes = list.record(0).bytes(Debtor::Naam);
        QByteArray escaped(bytes.size() * 8, '\0');
        escaped.truncate(writeXmlEscaped(bytes, escaped.data()) - escaped.data());
        QCOMPARE(escaped, written);
        QByteArray cleaned;
        cleanSepaTextInto(bytes, cleaned);
        QCOMPARE(cleaned, forTheBank);
    }

    // A settings file that is no UTF-8 was written in the ANSI code page.
    void settingsFileInTheCodePage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvora.ini");
        writeFileBytes(path, QByteArray("[Settings]\r\nName=Sp\xF3\xB3ka \x8Cl\xB9ska\r\n"));
        QCOMPARE(IniFile(path).ReadString("Settings", "Name", "default"), QString::fromUtf8("Spółka Śląska"));
    }
};

QTEST_GUILESS_MAIN(TestAnsiCodePage)
#include "test_ansi_codepage.moc"
