#include "core/document/MessageTemplates.h"
#include "core/sepa/MessageVersion.h"
#include "support/ReplaceAll.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

Q_DECLARE_METATYPE(MessageVersion)

// The templates of each version, which are data of their own, against its row of the versions' table.
class TestMessageVersions : public QObject
{
    Q_OBJECT
private slots:
    void templatesFollowTheirRow_data()
    {
        QTest::addColumn<MessageVersion>("version");
        for (const MessageVersionTraits& traits : messageVersions)
            QTest::newRow(qPrintable(traits.name.toString())) << traits.version;
    }
    // Nested as the assembly nests them, every value filled in: each element in the row's namespace, each
    // agent's BIC in the row's element.
    void templatesFollowTheirRow()
    {
        QFETCH(MessageVersion, version);
        const MessageVersionTraits& traits = traitsOf(version);
        const MessageTemplates& templates = messageTemplates(version);
        const QString block = ReplaceAll(templates.paymentBlock, QStringLiteral("{{DrctDbtTxInf}}"),
            templates.transaction + templates.transactionDom80);
        QString document = ReplaceAll(templates.document, QStringLiteral("{{PmtInf}}"), block);
        document.replace(
            QRegularExpression(QStringLiteral("\\{\\{[A-Za-z0-9_]+\\}\\}")), QStringLiteral("x"));

        QXmlStreamReader xml(document);
        QStringList namespaces;
        QStringList bicElements;
        bool inFinInstnId = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                namespaces << xml.namespaceUri().toString();
                if (inFinInstnId)
                    bicElements << xml.name().toString();
                inFinInstnId = xml.name() == u"FinInstnId";
            } else if (xml.isEndElement()) {
                inFinInstnId = false;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        namespaces.removeDuplicates();
        QCOMPARE(namespaces, QStringList { traits.namespaceUri.toString() });
        // The creditor's agent, and the debtor's in each of the two transactions.
        QCOMPARE(bicElements, QStringList(3, traits.bicElement.toString()));
    }
};

QTEST_GUILESS_MAIN(TestMessageVersions)
#include "test_message_versions.moc"
