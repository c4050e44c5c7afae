#include "core/document/MessageTemplates.h"
#include "support/ReplaceAll.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The templates of the 2009 version.
const MessageTemplates& templates2009 = messageTemplates(MessageVersion::Pain00800102);
const QString& mTemplate = templates2009.document;
const QString& mPIB = templates2009.paymentBlock;
const QString& mDbt = templates2009.transaction;
const QString& mDbtDOM80 = templates2009.transactionDom80;

QStringList linesOf(const QString& text) { return text.chopped(2).split(QStringLiteral("\r\n")); }

QStringList placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{[A-Za-z0-9_]+\\}\\}"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    return found;
}

}

class TestTemplates : public QObject
{
    Q_OBJECT
private slots:
    void shape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QStringList>("placeholders");
        QTest::newRow("mTemplate") << mTemplate << 684 << 24
                                   << QStringList { "{{GrpHdr_MsgId}}", "{{GrpHdr_CreDtTm}}",
                                          "{{GrpHdr_NbOfTxs}}", "{{GrpHdr_CtrlSum}}",
                                          "{{GrpHdr_InitgPty_Nm}}", "{{GrpHdr_InitgPty_Id_OrgId_Othr_Id}}",
                                          "{{PmtInf}}" };
        QTest::newRow("mPIB") << mPIB << 1254 << 50
                              << QStringList { "{{PmtInf_PmtInfId}}", "{{PmtInf_NbOfTxs}}",
                                     "{{PmtInf_CtrlSum}}", "{{PmtInf_PmtTpInf_SeqTp}}",
                                     "{{PmtInf_ReqdColltnDt}}", "{{PmtInf_Cdtr_Nm}}",
                                     "{{PmtInf_Cdtr_PstlAdr_Ctry}}", "{{PmtInf_Cdtr_PstlAdr_AdrLine1}}",
                                     "{{PmtInf_Cdtr_PstlAdr_AdrLine2}}", "{{PmtInf_CdtrAcct_Id_IBAN}}",
                                     "{{PmtInf_CdtrAgt_FinInstnId_BIC}}",
                                     "{{PmtInf_CdtrSchmeId_Id_PrvtId_Othr_Id}}", "{{DrctDbtTxInf}}" };
        QTest::newRow("mDbt") << mDbt << 901 << 33
                              << QStringList { "{{PmtId_EndToEndId}}", "{{InstdAmt}}",
                                     "{{DrctDbtTx_MndtRltdInf_MndtId}}",
                                     "{{DrctDbtTx_MndtRltdInf_DtOfSgntr}}", "{{DbtrAgt_FinInstnId_BIC}}",
                                     "{{Dbtr_Nm}}", "{{Dbtr_PstlAdr_Ctry}}", "{{Dbtr_PstlAdr_AdrLine1}}",
                                     "{{Dbtr_PstlAdr_AdrLine2}}", "{{DbtrAcct_Id_IBAN}}",
                                     "{{RmtInf_Ustrd}}" };
        QTest::newRow("mDbtDOM80")
            << mDbtDOM80 << 1422 << 49
            << QStringList { "{{PmtId_EndToEndId}}", "{{InstdAmt}}", "{{DrctDbtTx_MndtRltdInf_MndtId}}",
                   "{{DrctDbtTx_MndtRltdInf_DtOfSgntr}}",
                   "{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlMndtId}}",
                   "{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlCdtrSchmeId_Id_PrvtId_Othr_Id}}",
                   "{{DbtrAgt_FinInstnId_BIC}}", "{{Dbtr_Nm}}", "{{Dbtr_PstlAdr_Ctry}}",
                   "{{Dbtr_PstlAdr_AdrLine1}}", "{{Dbtr_PstlAdr_AdrLine2}}", "{{DbtrAcct_Id_IBAN}}",
                   "{{RmtInf_Ustrd}}" };
    }
    void shape()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(int, lineCount);
        QFETCH(QStringList, placeholders);

        QCOMPARE(text.size(), length);
        QVERIFY(text.endsWith(QLatin1String("\r\n")));
        const QStringList lines = linesOf(text);
        QCOMPARE(lines.size(), lineCount);
        for (const QString& line : lines)
            QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'), qPrintable(line));
        for (const QChar unit : text)
            QVERIFY(unit.unicode() < 0x80);

        // In order, each once; and no brace pair stands outside a placeholder.
        QCOMPARE(placeholdersOf(text), placeholders);
        QCOMPARE(text.count(QLatin1String("{{")), placeholders.size());
        QCOMPARE(text.count(QLatin1String("}}")), placeholders.size());
    }

    void exactLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("line");
        QTest::newRow("declaration") << mTemplate << 1 << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
        QTest::newRow("root") << mTemplate << 2
                              << "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\" "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> ";
        QTest::newRow("issuer") << mTemplate << 15 << "\t\t\t\t\t\t\t <Issr>KBO-BCE</Issr> ";
        QTest::newRow("empty line before blocks") << mTemplate << 21 << "";
        QTest::newRow("place of the blocks") << mTemplate << 22 << "\t\t{{PmtInf}}\t\t\t\t\t\t\t\t\t";
        QTest::newRow("end of document") << mTemplate << 24 << "</Document> ";
        QTest::newRow("three trailing blanks") << mPIB << 12 << "\t\t\t\t\t<Cd>CORE</Cd>   ";
        QTest::newRow("blanks before tabs") << mPIB << 17 << "   \t\t\t<Cdtr> ";
        QTest::newRow("trailing tab") << mPIB << 29 << "\t\t\t</CdtrAcct>\t";
        QTest::newRow("blank before tabs") << mPIB << 47 << " \t\t\t</CdtrSchmeId> ";
        QTest::newRow("place of the transactions")
            << mPIB << 49 << "\t\t\t{{DrctDbtTxInf}}\t\t\t\t\t\t\t\t\t";
        QTest::newRow("signature date")
            << mDbt << 9 << "   \t\t\t\t\t\t<DtOfSgntr>{{DrctDbtTx_MndtRltdInf_DtOfSgntr}}</DtOfSgntr>  ";
        QTest::newRow("amount") << mDbt << 5 << "\t\t\t\t<InstdAmt Ccy=\"EUR\">{{InstdAmt}}</InstdAmt>";
        QTest::newRow("amendment flag") << mDbtDOM80 << 10 << " \t\t\t\t\t\t<AmdmntInd>true</AmdmntInd> ";
        QTest::newRow("deepest line") << mDbtDOM80 << 19 << "\t\t\t\t\t\t\t\t\t\t\t\t<Prtry>SEPA</Prtry> ";
        QTest::newRow("mandate closed without blank") << mDbtDOM80 << 26 << "\t\t\t\t\t</MndtRltdInf>";
    }
    void exactLines()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(QString, line);
        QCOMPARE(linesOf(text).at(number - 1), line);
    }

    void migratedTransactionSharesPlainLines()
    {
        const QStringList plain = linesOf(mDbt);
        const QStringList migrated = linesOf(mDbtDOM80);
        QCOMPARE(migrated.mid(0, 9), plain.mid(0, 9));
        QCOMPARE(migrated.mid(26, 23), plain.mid(10, 23));
        QCOMPARE(QString(u' ' + migrated.at(25)), plain.at(9));
    }

    // Nested as the assembly nests them, with every value filled in, the templates form one XML document.
    void nestedTemplatesAreWellFormed()
    {
        QString transactions = mDbt + mDbtDOM80;
        QString block = ReplaceAll(mPIB, QStringLiteral("{{DrctDbtTxInf}}"), transactions);
        QString document = ReplaceAll(mTemplate, QStringLiteral("{{PmtInf}}"), block + block);
        for (const QString& placeholder : placeholdersOf(document))
            document = ReplaceAll(document, placeholder, QStringLiteral("x"));

        QXmlStreamReader xml(document);
        QStringList roots;
        int depth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && depth++ == 0)
                roots << xml.namespaceUri().toString();
            else if (xml.isEndElement())
                --depth;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(roots, QStringList { "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02" });
    }
};

QTEST_GUILESS_MAIN(TestTemplates)
#include "test_templates.moc"
