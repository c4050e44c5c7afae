#include "core/common/DayNumber.h"
#include "core/common/ZelvoraError.h"
#include "core/debtors/DebtorList.h"
#include "core/document/DocumentAssembly.h"
#include "core/document/DocumentOutput.h"
#include "core/document/MessageTemplates.h"
#include "core/document/XmlEscape.h"
#include "support/CreditorSettings.h"
#include "support/ElementTexts.h"
#include "support/PieceAssembly.h"
#include "support/SchemaValidator.h"
#include "support/ScriptedClock.h"
#include "support/XmlEscapedText.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
struct DebtorRow
{
    QString klantId;
    QString naam;
    QString dom80;
    double bedrag = 0;
    QString type;
    QString bic = QStringLiteral("KREDBEBB");
    QString adres1 = QStringLiteral("Dorpsstraat 5");
    QString adres2 = QStringLiteral("2000 Antwerpen");
    QString country = QStringLiteral("BE");
    std::optional<QString> betaalRef = std::nullopt; // by default "Lidgeld 2027 " and the customer number
};

void addDebtor(DebtorList& debtors, const DebtorRow& debtor)
{
    debtors.append();
    debtors.assignText(Debtor::KlantID, debtor.klantId);
    debtors.assignText(Debtor::Naam, debtor.naam);
    debtors.assignText(Debtor::Adres1, debtor.adres1);
    debtors.assignText(Debtor::Adres2, debtor.adres2);
    debtors.assignText(Debtor::Country, debtor.country);
    debtors.assignText(Debtor::DOM80, debtor.dom80);
    debtors.assignText(Debtor::IBAN, QStringLiteral("BE71096123456769"));
    debtors.assignText(Debtor::BIC, debtor.bic);
    debtors.assignReal(Debtor::Bedrag, debtor.bedrag);
    debtors.assignText(Debtor::Type, debtor.type);
    debtors.assignText(
        Debtor::BetaalRef, debtor.betaalRef.value_or(QStringLiteral("Lidgeld 2027 ") + debtor.klantId));
    debtors.assignDateTime(Debtor::Handtekening, toDayNumber(QDate(2013, 11, 4)));
    debtors.post();
}

}
Q_DECLARE_METATYPE(DebtorRow)

namespace {
// 15 March 2014 at 14:30:05, the moment of every stamped document here.
double stampMoment() { return toDayNumber(QDateTime(QDate(2014, 3, 15), QTime(14, 30, 5))); }
double collectionDate() { return toDayNumber(QDate(2014, 3, 28)); }

// The document as the generate command writes it, and as its pieces build it, with the blocks for the types
// the list holds.
QString assemble(const TAppSettings& settings, const DebtorList& debtors)
{
    const ScriptedClock clock({ stampMoment() });
    const MessageVersion version = chosenMessageVersion(settings);
    const RunStamp stamp = TakeRunStamp(settings, clock);
    const QString header = FillGroupHeader(messageTemplates(version).document, stamp, settings);
    bool hasFrst = false;
    bool hasRcur = false;
    for (int row = 0; row < debtors.recordCount(); ++row) {
        hasFrst |= debtors.record(row).text(Debtor::Type) == u"FRST";
        hasRcur |= debtors.record(row).text(Debtor::Type) == u"RCUR";
    }
    const BuiltBlock frst = hasFrst
        ? BuildPaymentBlock(QStringLiteral("FRST"), stamp, collectionDate(), debtors, settings, version)
        : BuiltBlock {};
    const BuiltBlock rcur = hasRcur
        ? BuildPaymentBlock(QStringLiteral("RCUR"), stamp, collectionDate(), debtors, settings, version)
        : BuiltBlock {};
    const QString pieces = FinishDocument(header, frst, rcur);

    // The generate command writes the document in one stream: it must give the same text.
    std::string written;
    DocumentOutput output([&written](std::string_view bytes) { written += bytes; });
    writeDocument(output, stamp, collectionDate(), debtors, blockTotals(QStringLiteral("FRST"), debtors),
        blockTotals(QStringLiteral("RCUR"), debtors), settings, version);
    const QString streamed = QString::fromStdString(written);
    if (streamed != pieces)
        QTest::qFail("the streamed document differs from the one built in pieces", __FILE__, __LINE__);
    return streamed;
}

QString assemble(const TAppSettings& settings, const QList<DebtorRow>& debtors)
{
    DebtorList list;
    for (const DebtorRow& debtor : debtors)
        addDebtor(list, debtor);
    return assemble(settings, list);
}

QString transactionOf(const DebtorRow& debtor, const QString& seqType)
{
    DebtorList debtors;
    addDebtor(debtors, debtor);
    return BuildTransaction(debtors.record(0), seqType, creditorSettings(), MessageVersion::Pain00800102);
}

// One FRST debtor per amount of the first list, then one RCUR debtor per amount of the second.
QList<DebtorRow> debtorsWithAmounts(const QList<double>& frstAmounts, const QList<double>& rcurAmounts)
{
    QList<DebtorRow> debtors;
    int id = 1;
    for (double amount : frstAmounts)
        debtors.emplaceBack(QString::number(id++), u"Jan Peeters"_s, QString(), amount, u"FRST"_s);
    for (double amount : rcurAmounts)
        debtors.emplaceBack(QString::number(id++), u"An Smet"_s, QString(), amount, u"RCUR"_s);
    return debtors;
}
}

class TestAssembly : public QObject
{
    Q_OBJECT
private slots:
    void xmlEscape_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << u"Sport & Spel <vzw> \"'"_s << u"Sport &amp; Spel &lt;vzw&gt; \"'"_s;
        QTest::newRow("allowed controls") << u"a\tb\nc\rd"_s << u"a\tb\nc\rd"_s;
        QTest::newRow("forbidden controls") << u"a\u0001b\u0008c\u000Bd\u000Ce\u001Ff"_s << u"abcdef"_s;
        QTest::newRow("nul") << QString(QChar(0)) + u"x"_s << u"x"_s;
        QTest::newRow("noncharacters") << u"a\uFFFEb\uFFFFc\uFFFDd"_s << u"abc\uFFFDd"_s;
        QTest::newRow("surrogate pair kept") << u"x\U0001F600y"_s << u"x\U0001F600y"_s;
        QTest::newRow("lone high surrogate") << u"a"_s + QChar(0xD83D) + u"b"_s << u"ab"_s;
        QTest::newRow("lone low surrogate") << u"a"_s + QChar(0xDE00) + u"b"_s << u"ab"_s;
        QTest::newRow("swapped pair") << QString(QChar(0xDE00)) + QChar(0xD83D) << QString();
        QTest::newRow("accents") << u"Café Zoë"_s << u"Café Zoë"_s;
    }
    void xmlEscape()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(::xmlEscape(value), escaped);
    }

    // The table's fields are written from their code-page bytes, each byte as its character.
    void xmlEscapeWindows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << QByteArray("A & B <c>") << u"A &amp; B &lt;c&gt;"_s;
        QTest::newRow("controls") << QByteArray("a\tb\x01"
                                                "c\x1f")
                                  << u"a\tbc"_s;
        QTest::newRow("upper half") << QByteArray("\x80 caf\xe9 \x8a\xff")
                                    << u"\u20AC caf\u00E9 \u0160\u00FF"_s;
        QTest::newRow("undefined bytes as their code points") << QByteArray("\x81\x9d") << u"\u0081\u009D"_s;
    }
    void xmlEscapeWindows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, escaped);
        QByteArray utf8(bytes.size() * maxEscapedBytesPerUnit, Qt::Uninitialized);
        utf8.truncate(writeXmlEscaped(QByteArrayView(bytes), utf8.data()) - utf8.constData());
        QCOMPARE(QString::fromUtf8(utf8), escaped);
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("initiatingParty");
        QTest::addColumn<QString>("msgId");
        QTest::addColumn<QString>("frstPmtInfId");
        // The stamp to the millisecond; MsgId keeps 16 characters of the name, PmtInfId 12, so that both stay
        // within 35.
        QTest::newRow("short name") << u"De Vries Sport vzw"_s << u"DEVRIESSPORTVZW-20140315143005000"_s
                                    << u"FRST-DEVRIESSPORT-20140315143005000"_s;
        QTest::newRow("long name") << u"Sportvereniging De Meeuwen"_s
                                   << u"SPORTVERENIGINGD-20140315143005000"_s
                                   << u"FRST-SPORTVERENIG-20140315143005000"_s;
        // Only the letters A to Z and the digits of the name spelled in ASCII, in capitals.
        QTest::newRow("accents and ampersand")
            << u"Café Zoë & Co vzw"_s << u"CAFEZOECOVZW-20140315143005000"_s
            << u"FRST-CAFEZOECOVZW-20140315143005000"_s;
        QTest::newRow("other blanks")
            << u"a\u00A0b c"_s << u"ABC-20140315143005000"_s << u"FRST-ABC-20140315143005000"_s;
        QTest::newRow("slashes") << u"Sport // Spel vzw"_s << u"SPORTSPELVZW-20140315143005000"_s
                                 << u"FRST-SPORTSPELVZW-20140315143005000"_s;
        QTest::newRow("Greek name") << u"Παπαδόπουλος ΑΕ"_s << u"PAPADOPOULOSAE-20140315143005000"_s
                                    << u"FRST-PAPADOPOULOS-20140315143005000"_s;
    }
    void identifiers()
    {
        QFETCH(QString, initiatingParty);
        QFETCH(QString, msgId);
        QFETCH(QString, frstPmtInfId);
        TAppSettings settings = creditorSettings();
        settings.InitgPty_Nm = initiatingParty;
        settings.Cdtr_Nm = initiatingParty;
        const QString document = assemble(settings,
            { { u"7"_s, u"Jan Peeters"_s, {}, 10, u"FRST"_s }, { u"8"_s, u"An Smet"_s, {}, 20, u"RCUR"_s } });
        QCOMPARE(elementTexts(document, u"MsgId"_s), QStringList { msgId });
        QCOMPARE(elementTexts(document, u"PmtInfId"_s),
            (QStringList { frstPmtInfId, QString(frstPmtInfId).replace(0, 4, u"RCUR"_s) }));
        ZELVORA_VERIFY_DOCUMENT(document.toUtf8());
    }

    // One reading gives the date, the time and CreDtTm: readings on either side of midnight would date the
    // message a day early, before a stamp taken earlier.
    void runStampIsOneMoment()
    {
        const ScriptedClock clock({ toDayNumber(QDateTime(QDate(2014, 3, 15), QTime(23, 59, 59, 998))),
            toDayNumber(QDateTime(QDate(2014, 3, 16), QTime(0, 0, 1, 250))) });
        const RunStamp stamp = TakeRunStamp(creditorSettings(), clock);
        QCOMPARE(stamp.NamePrefix, u"DEVRIESSPORTVZW"_s);
        QCOMPARE(stamp.StampDate, u"20140315"_s);
        QCOMPARE(stamp.StampTime, u"235959"_s);
        QCOMPARE(stamp.StampMillisecond, u"998"_s);
        QCOMPARE(stamp.CreDtTm, u"2014-03-15T23:59:59"_s);
        QCOMPARE(messageId(stamp), u"DEVRIESSPORTVZW-20140315235959998"_s);
    }

    void goldenDocuments_data()
    {
        QTest::addColumn<QList<DebtorRow>>("debtors");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("hasBlocks");
        const QString version2009 = u"pain.008.001.02"_s;
        QTest::newRow("both blocks") << QList<DebtorRow> {
            { u"1001"_s, u"Jérôme Dupré"_s, {}, 25, u"FRST"_s },
            { u"1002"_s, u"Anna Janssens"_s, u"12345"_s, 12.5, u"RCUR"_s },
            { u"1003"_s, u"Frans & Co"_s, u"555123"_s, 40, u"FRST"_s },
            { u"10 04"_s, u"Lena Maes"_s, {}, 7.35, u"RCUR"_s },
        } << version2009 << u"both_blocks.xml"_s << true;
        QTest::newRow("first only, with an amendment")
            << QList<DebtorRow> { { u"2001"_s, u"Café Zoë"_s, u"0099887766"_s, 99.99, u"FRST"_s } }
            << version2009 << u"frst_amendment.xml"_s << true;
        QTest::newRow("no rows") << QList<DebtorRow> {} << version2009 << u"no_rows.xml"_s << false;
        // A Belgian postcode, a Dutch one, a town without a postcode, no address and no BIC.
        QTest::newRow("2019 version, both blocks")
            << QList<DebtorRow> {
                   { u"1001"_s, u"Jérôme Dupré"_s, {}, 25, u"FRST"_s },
                   { u"1002"_s, u"Anna Janssens"_s, u"12345"_s, 12.5, u"RCUR"_s, u"INGBNL2A"_s,
                       u"Keizersgracht 12"_s, u"1012 AB Amsterdam"_s, u"NL"_s },
                   { u"1003"_s, u"Frans & Co"_s, u"555123"_s, 40, u"FRST"_s, u"KREDBEBB"_s, u"Markt 1"_s,
                       u"Sint-Niklaas"_s },
                   { u"10 04"_s, u"Lena Maes"_s, {}, 7.35, u"RCUR"_s, {}, {}, {}, u"LU"_s },
               }
            << u"pain.008.001.08"_s << u"both_blocks_08.xml"_s << true;
    }
    void goldenDocuments()
    {
        QFETCH(QList<DebtorRow>, debtors);
        QFETCH(QString, version);
        QFETCH(QString, golden);
        QFETCH(bool, hasBlocks);
        TAppSettings creditor = creditorSettings();
        creditor.XMLVersie = version;
        // The golden documents of the 2009 version keep the creditor identifier they were made with: the
        // assembly checks nothing.
        if (version == u"pain.008.001.02")
            creditor.CdtrSchmeId_Id_PrvtId_Othr_Id = u"BE32ZZZ0123456789"_s;
        const QByteArray document = assemble(creditor, debtors).toUtf8();
        QFile file(QStringLiteral(ZELVORA_FIXTURES "/golden/") + golden);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        if (document != file.readAll()) {
            QFile actual(QDir::temp().filePath(golden));
            if (actual.open(QIODevice::WriteOnly))
                actual.write(document);
            QFAIL(qPrintable(u"differs from "_s + file.fileName() + u"; produced: "_s + actual.fileName()));
        }
        const QStringList bankProblems = bankRuleProblems(document);
        QVERIFY2(bankProblems.isEmpty(), qPrintable(bankProblems.join(u'\n')));
        ZELVORA_SCHEMA_PROBLEMS(problems, document);
        if (hasBlocks) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        } else {
            // A group header alone lacks the payment block the schema requires; that is its only fault.
            QCOMPARE(problems.size(), 1);
            QVERIFY2(
                problems.first().contains(
                    u"Missing child element(s). Expected is ( {urn:iso:std:iso:20022:tech:xsd:pain.008.001.02}PmtInf )"_s),
                qPrintable(problems.first()));
        }
    }

    // The same list in both versions, compared line by line: the 2019 document is the 2009 one with another
    // namespace, BICFI for BIC and, in each postal address, PstCd (when there is a postcode), TwnNm, Ctry and
    // the first address line (when there is one) for Ctry and the address lines; no PstlAdr at all without
    // address lines.
    void versionsDifferOnlyWhereListed_data()
    {
        QTest::addColumn<QStringList>("creditorAddress"); // first line, second line, BIC
        QTest::addColumn<QList<QStringList>>("towns"); // postcode and town of each address, in document order
        const QStringList debtor1 { u"2000"_s, u"Antwerpen"_s };
        const QStringList debtor2 { u"1012 AB"_s, u"Amsterdam"_s };
        const QStringList debtor3 { QString(), u"Sint-Niklaas"_s };
        const QStringList gent { u"9000"_s, u"Gent"_s };
        QTest::newRow("Belgian creditor") << QStringList { u"Kerkstraat 12"_s, u"9000 Gent"_s, u"GEBABEBB"_s }
                                          << QList<QStringList> { gent, debtor1, debtor3, gent, debtor2 };
        const QStringList amsterdam { u"1017 CE"_s, u"Amsterdam"_s };
        QTest::newRow("Dutch creditor without street or BIC")
            << QStringList { QString(), u"1017 CE  Amsterdam"_s, QString() }
            << QList<QStringList> { amsterdam, debtor1, debtor3, amsterdam, debtor2 };
        QTest::newRow("creditor without address") << QStringList { QString(), QString(), u"GEBABEBB"_s }
                                                  << QList<QStringList> { debtor1, debtor3, debtor2 };
    }
    void versionsDifferOnlyWhereListed()
    {
        QFETCH(QStringList, creditorAddress);
        QFETCH(QList<QStringList>, towns);
        const QList<DebtorRow> debtors {
            { u"1"_s, u"Jan Peeters"_s, u"77"_s, 10, u"FRST"_s },
            { u"2"_s, u"An Smet"_s, {}, 20, u"RCUR"_s, u"INGBNL2A"_s, u"Keizersgracht 12"_s,
                u"1012 AB Amsterdam"_s, u"NL"_s },
            { u"3"_s, u"Els Maes"_s, {}, 30, u"FRST"_s, {}, {}, u"Sint-Niklaas"_s },
            { u"4"_s, u"Tom Wouters"_s, {}, 40, u"RCUR"_s, u"KREDBEBB"_s, {}, {} },
        };
        TAppSettings creditor = creditorSettings();
        creditor.Cdtr_PstlAdr_AdrLine1 = creditorAddress[0];
        creditor.Cdtr_PstlAdr_AdrLine2 = creditorAddress[1];
        creditor.CdtrAgt_FinInstnId_BIC = creditorAddress[2];
        const QString document2009 = assemble(creditor, debtors);
        creditor.XMLVersie = u"pain.008.001.08"_s;
        const QString document2019 = assemble(creditor, debtors);

        const QStringList lines = document2009.split(u"\r\n"_s);
        QStringList expected;
        auto town = towns.cbegin();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.startsWith(u"<Document "_s)) {
                expected << line.replace(u"pain.008.001.02"_s, u"pain.008.001.08"_s);
            } else if (line.contains(u"<BIC>"_s)) {
                expected << line.replace(u"BIC>"_s, u"BICFI>"_s);
            } else if (!line.contains(u"<PstlAdr>"_s)) {
                expected << line;
            } else {
                const QString ctry = lines[i + 1];
                QStringList addressLines;
                for (i += 2; !lines[i].contains(u"</PstlAdr>"_s); ++i)
                    addressLines << lines[i].trimmed();
                if (addressLines.isEmpty())
                    continue;
                const auto withCtryBlanks = [&ctry](const QString& element) {
                    return ctry.left(ctry.indexOf(u'<')) + element + ctry.sliced(ctry.lastIndexOf(u'>') + 1);
                };
                QVERIFY(town != towns.cend());
                const QStringList& postcodeAndTown = *town++;
                expected << line;
                if (!postcodeAndTown[0].isEmpty())
                    expected << withCtryBlanks(u"<PstCd>"_s + postcodeAndTown[0] + u"</PstCd>"_s);
                expected << withCtryBlanks(u"<TwnNm>"_s + postcodeAndTown[1] + u"</TwnNm>"_s) << ctry;
                // Without the second line no address is written in the 2019 version; so the first of two
                // lines is the street.
                if (addressLines.size() == 2)
                    expected << withCtryBlanks(addressLines[0]);
                expected << lines[i];
            }
        }
        QVERIFY(town == towns.cend());
        QCOMPARE(document2019.split(u"\r\n"_s), expected);
        ZELVORA_VERIFY_DOCUMENT(document2009.toUtf8());
        ZELVORA_VERIFY_DOCUMENT(document2019.toUtf8());
    }

    // Each case empties some optional values; the document is that of the full values with the lines given
    // replaced, byte for byte, and the schema accepts it.
    void emptyOptionalValues_data()
    {
        QTest::addColumn<DebtorRow>("debtor");
        QTest::addColumn<QStringList>("emptyCreditorKeys");
        QTest::addColumn<QStringList>("fullLines");
        QTest::addColumn<QStringList>("emptyLines");
        const DebtorRow full { u"7"_s, u"Jan Peeters"_s, {}, 10, u"FRST"_s };
        const QString debtorBic = u"\n\t\t\t\t\t\t<BIC>KREDBEBB</BIC>  \r\n"_s;
        const QString debtorNoBic = u"\n\t\t\t\t\t\t<Othr><Id>NOTPROVIDED</Id></Othr>  \r\n"_s;
        const QString creditorBic = u"\n\t\t\t\t\t<BIC>GEBABEBB</BIC> \r\n"_s;
        const QString creditorNoBic = u"\n\t\t\t\t\t<Othr><Id>NOTPROVIDED</Id></Othr> \r\n"_s;
        const QString debtorLine1 = u"\n\t\t\t\t\t\t<AdrLine>Dorpsstraat 5</AdrLine> \r\n"_s;
        const QString debtorLine2 = u"\n\t\t\t\t\t\t<AdrLine>2000 Antwerpen</AdrLine> \r\n"_s;
        const QString creditorLine1 = u"\n\t\t\t\t\t<AdrLine>Kerkstraat 12</AdrLine> \r\n"_s;
        const QString creditorLine2 = u"\n\t\t\t\t\t<AdrLine>9000 Gent</AdrLine> \r\n"_s;
        const QString remittance
            = u"\n\t\t\t\t<RmtInf>\r\n\t\t\t\t\t<Ustrd>Lidgeld 2027 7</Ustrd>\r\n\t\t\t\t</RmtInf>\r\n"_s;
        const QString lineStart = u"\n"_s;

        DebtorRow noBic = full;
        noBic.bic.clear();
        QTest::newRow("debtor without BIC")
            << noBic << QStringList() << QStringList { debtorBic } << QStringList { debtorNoBic };
        QTest::newRow("creditor without BIC") << full << QStringList { u"CdtrAgt_FinInstnId_BIC"_s }
                                              << QStringList { creditorBic } << QStringList { creditorNoBic };
        DebtorRow noLine1 = full;
        noLine1.adres1.clear();
        QTest::newRow("debtor without street")
            << noLine1 << QStringList() << QStringList { debtorLine1 } << QStringList { lineStart };
        DebtorRow cleanedAway = full;
        cleanedAway.adres2 = u"***"_s;
        cleanedAway.betaalRef = u"{{}}"_s;
        QTest::newRow("debtor values that cleaning empties")
            << cleanedAway << QStringList() << QStringList { debtorLine2, remittance }
            << QStringList { lineStart, lineStart };
        QTest::newRow("creditor without its second line")
            << full << QStringList { u"Cdtr_PstlAdr_AdrLine2"_s } << QStringList { creditorLine2 }
            << QStringList { lineStart };
        DebtorRow bare = noBic;
        bare.adres1.clear();
        bare.adres2.clear();
        bare.betaalRef = QString();
        QTest::newRow("everything optional empty")
            << bare
            << QStringList { u"CdtrAgt_FinInstnId_BIC"_s, u"Cdtr_PstlAdr_AdrLine1"_s,
                   u"Cdtr_PstlAdr_AdrLine2"_s }
            << QStringList { debtorBic, debtorLine1, debtorLine2, remittance, creditorBic, creditorLine1,
                   creditorLine2 }
            << QStringList { debtorNoBic, lineStart, lineStart, lineStart, creditorNoBic, lineStart,
                   lineStart };
    }
    void emptyOptionalValues()
    {
        QFETCH(DebtorRow, debtor);
        QFETCH(QStringList, emptyCreditorKeys);
        QFETCH(QStringList, fullLines);
        QFETCH(QStringList, emptyLines);
        const QMap<QString, QString TAppSettings::*> creditorFields {
            { u"CdtrAgt_FinInstnId_BIC"_s, &TAppSettings::CdtrAgt_FinInstnId_BIC },
            { u"Cdtr_PstlAdr_AdrLine1"_s, &TAppSettings::Cdtr_PstlAdr_AdrLine1 },
            { u"Cdtr_PstlAdr_AdrLine2"_s, &TAppSettings::Cdtr_PstlAdr_AdrLine2 },
        };
        TAppSettings creditor = creditorSettings();
        for (const QString& key : emptyCreditorKeys)
            (creditor.*creditorFields.value(key)).clear();

        QString expected = assemble(creditorSettings(), { { u"7"_s, u"Jan Peeters"_s, {}, 10, u"FRST"_s } });
        for (qsizetype i = 0; i < fullLines.size(); ++i) {
            QCOMPARE(expected.count(fullLines[i]), 1);
            expected.replace(fullLines[i], emptyLines[i]);
        }
        const QString document = assemble(creditor, { debtor });
        QCOMPARE(document, expected);
        ZELVORA_VERIFY_DOCUMENT(document.toUtf8());
    }

    void controlSumsInWholeCents_data()
    {
        QTest::addColumn<QList<double>>("frstAmounts");
        QTest::addColumn<QList<double>>("rcurAmounts");
        QTest::addColumn<QStringList>("ctrlSums"); // group, then each block
        QTest::newRow("half cents") << QList<double> { 0.005 } << QList<double> { 0.005 }
                                    << QStringList { u"0.02"_s, u"0.01"_s, u"0.01"_s };
        QTest::newRow("three half cents") << QList<double> { 0.005, 0.005, 0.005 } << QList<double> {}
                                          << QStringList { u"0.03"_s, u"0.03"_s };
        QTest::newRow("binary fractions") << QList<double> { 0.1, 0.2 } << QList<double> { 2.675, 1.125 }
                                          << QStringList { u"4.10"_s, u"0.30"_s, u"3.80"_s };
        QTest::newRow("below half a cent")
            << QList<double> {} << QList<double> { 10.004, 10.004 } << QStringList { u"20.00"_s, u"20.00"_s };
    }
    void controlSumsInWholeCents()
    {
        QFETCH(QList<double>, frstAmounts);
        QFETCH(QList<double>, rcurAmounts);
        QFETCH(QStringList, ctrlSums);
        const QList<DebtorRow> debtors = debtorsWithAmounts(frstAmounts, rcurAmounts);
        const QString document = assemble(creditorSettings(), debtors);
        QCOMPARE(elementTexts(document, u"CtrlSum"_s), ctrlSums);
        ZELVORA_VERIFY_DOCUMENT(document.toUtf8());
    }

    // Each amount fits in whole cents on its own; their sum must not wrap around into a wrong CtrlSum.
    void sumsTooLargeForCentsAreRefused_data()
    {
        QTest::addColumn<QList<double>>("frstAmounts");
        QTest::addColumn<QList<double>>("rcurAmounts");
        QTest::newRow("within a block") << QList<double> { 5e16, 5e16 } << QList<double> {};
        QTest::newRow("across the blocks") << QList<double> { 5e16 } << QList<double> { 5e16 };
    }
    void sumsTooLargeForCentsAreRefused()
    {
        QFETCH(QList<double>, frstAmounts);
        QFETCH(QList<double>, rcurAmounts);
        const QList<DebtorRow> debtors = debtorsWithAmounts(frstAmounts, rcurAmounts);
        QVERIFY_THROWS_EXCEPTION(ZelvoraError, assemble(creditorSettings(), debtors));
    }

    void placeholderTextsInSettingsStayText()
    {
        TAppSettings settings = creditorSettings();
        settings.InitgPty_Nm = u"{{PmtInf}} {{GrpHdr_CtrlSum}} {{GrpHdr_NbOfTxs}}"_s;
        settings.Cdtr_Nm = u"{{PmtInf_CtrlSum}}"_s;
        settings.Cdtr_PstlAdr_AdrLine1 = u"{{DrctDbtTxInf}}"_s;
        settings.Cdtr_PstlAdr_AdrLine2 = u"{{Dbtr_Nm}}"_s;
        const QString document = assemble(settings, { { u"7"_s, u"Jan Peeters"_s, {}, 10, u"FRST"_s } });
        // Cleaned to the SEPA character set, they lose their braces and stay text.
        QCOMPARE(elementTexts(document, u"Nm"_s),
            (QStringList { u"PmtInf GrpHdrCtrlSum GrpHdrNbOfTxs"_s, u"PmtInfCtrlSum"_s, u"Jan Peeters"_s }));
        QCOMPARE(elementTexts(document, u"AdrLine"_s),
            (QStringList { u"DrctDbtTxInf"_s, u"DbtrNm"_s, u"Dorpsstraat 5"_s, u"2000 Antwerpen"_s }));
        QCOMPARE(elementTexts(document, u"NbOfTxs"_s), (QStringList { u"1"_s, u"1"_s }));
        QCOMPARE(document.count(u"<DrctDbtTxInf>"_s), 1);
        QCOMPARE(document.count(u"<PmtInf>"_s), 1);
        ZELVORA_VERIFY_DOCUMENT(document.toUtf8());
    }

    void placeholderTextInACellStaysText()
    {
        const QString transaction = transactionOf(
            { u"7"_s, u"Jan Peeters"_s, {}, 10, u"RCUR"_s, u"{{Dbtr_Nm}} & co"_s }, u"RCUR"_s);
        QCOMPARE(elementTexts(transaction, u"BIC"_s), QStringList { u"{{Dbtr_Nm}} &amp; co"_s });
        QCOMPARE(elementTexts(transaction, u"Nm"_s), QStringList { u"Jan Peeters"_s });
    }

    void forbiddenCharactersInSettingsAreDropped()
    {
        TAppSettings settings = creditorSettings();
        settings.InitgPty_Nm = u"Sport\u0001 & Spel\uFFFF"_s;
        settings.Cdtr_Nm = settings.InitgPty_Nm;
        settings.Cdtr_PstlAdr_AdrLine1 = u"Rue de l’Église 5"_s;
        const QString document = assemble(settings, { { u"7"_s, u"Jan Peeters"_s, {}, 10, u"RCUR"_s } });
        QCOMPARE(elementTexts(document, u"Nm"_s).first(), u"Sport + Spel"_s);
        QCOMPARE(elementTexts(document, u"AdrLine"_s).first(), u"Rue de l'Eglise 5"_s);
        ZELVORA_VERIFY_DOCUMENT(document.toUtf8());
    }

    void transactionTemplateChoice_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("dom80");
        QTest::addColumn<bool>("amended");
        QTest::newRow("first, migrated") << u"FRST"_s << u"12345"_s << true;
        QTest::newRow("first, blank counts") << u"FRST"_s << u" "_s << true;
        QTest::newRow("first, not migrated") << u"FRST"_s << QString() << false;
        QTest::newRow("recurrent, migrated") << u"RCUR"_s << u"12345"_s << false;
    }
    void transactionTemplateChoice()
    {
        QFETCH(QString, type);
        QFETCH(QString, dom80);
        QFETCH(bool, amended);
        const QString transaction = transactionOf({ u"7"_s, u"Jan Peeters"_s, dom80, 10, type }, type);
        QCOMPARE(transaction.contains(u"<AmdmntInd>true</AmdmntInd>"_s), amended);
        QCOMPARE(elementTexts(transaction, u"OrgnlMndtId"_s),
            amended ? QStringList { u"DOM80"_s + dom80 } : QStringList {});
        QCOMPARE(elementTexts(transaction, u"Id"_s).contains(u"DOM8000123456749"_s), amended);
        QVERIFY(!transaction.contains(u"{{"_s));
        if (!amended)
            QVERIFY(!transaction.contains(u"DOM80"_s));
    }

    void endToEndIdDropsBlanksThenCleans()
    {
        const QString transaction = transactionOf({ u"12 34/5_é"_s, u"Jan"_s, {}, 10, u"RCUR"_s }, u"RCUR"_s);
        QCOMPARE(elementTexts(transaction, u"EndToEndId"_s), QStringList { u"1234/5e"_s });
        QCOMPARE(elementTexts(transaction, u"MndtId"_s), QStringList { u"Mndt-1234/5e"_s });
    }
};

QTEST_GUILESS_MAIN(TestAssembly)
#include "test_assembly.moc"
