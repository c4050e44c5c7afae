#include "core/document/TemplateLayout.h"

#include "core/document/TemplateLines.h"
#include "core/document/TownAndPostcode.h"
#include "core/document/TransactionValues.h"
#include "core/settings/AppSettings.h"

namespace {

QString bicOrNotProvided(const QString& text, bool noBic, QStringView placeholder)
{
    return noBic ? replaceLine(text, placeholder, { QStringLiteral("<Othr><Id>NOTPROVIDED</Id></Othr>") })
                 : text;
}

QString withoutEmptyLine(const QString& text, bool empty, QStringView placeholder)
{
    return empty ? withoutLine(text, placeholder) : text;
}

QString placeholder(QStringView prefix, QStringView name)
{
    return QStringLiteral("{{%1%2}}").arg(prefix, name);
}

QString element(QStringView name, const QString& content)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, content);
}

// Which parts of a postal address are empty.
struct EmptyAddressParts
{
    bool line1;
    bool line2;
    bool postcode; // of the second line
};

// The postal address whose placeholders begin with prefix.
QString addressLayout(
    const QString& text, QStringView prefix, EmptyAddressParts empty, MessageVersion version)
{
    const QString adrLine1 = placeholder(prefix, u"AdrLine1");
    const QString adrLine2 = placeholder(prefix, u"AdrLine2");
    if (version == MessageVersion::Pain00800102)
        return withoutEmptyLine(withoutEmptyLine(text, empty.line1, adrLine1), empty.line2, adrLine2);

    if (empty.line1 && empty.line2)
        return withoutLines(text, u"<PstlAdr>", u"</PstlAdr>");
    const QString ctry = placeholder(prefix, u"Ctry");
    QStringList lines;
    if (!empty.postcode)
        lines << element(u"PstCd", placeholder(prefix, u"PstCd"));
    lines << element(u"TwnNm", placeholder(prefix, u"TwnNm")) << element(u"Ctry", ctry);
    if (!empty.line1)
        lines << element(u"AdrLine", adrLine1);
    return replaceLine(withoutLine(withoutLine(text, adrLine1), adrLine2), ctry, lines);
}

}

QString transactionLayout(
    const QString& transactionTemplate, const TransactionValues& values, MessageVersion version)
{
    QString text = bicOrNotProvided(transactionTemplate, values.bic.isEmpty(), u"{{DbtrAgt_FinInstnId_BIC}}");
    text = addressLayout(text, u"Dbtr_PstlAdr_",
        { values.addressLine1.isEmpty(), values.addressLine2.isEmpty(), values.postcode.isEmpty() }, version);
    if (values.remittanceInformation.isEmpty())
        text = withoutLines(text, u"<RmtInf>", u"</RmtInf>");
    return text;
}

QString paymentBlockLayout(const QString& blockTemplate, const TAppSettings& settings, MessageVersion version)
{
    const QString text = bicOrNotProvided(
        blockTemplate, settings.CdtrAgt_FinInstnId_BIC.isEmpty(), u"{{PmtInf_CdtrAgt_FinInstnId_BIC}}");
    return addressLayout(text, u"PmtInf_Cdtr_PstlAdr_",
        { settings.Cdtr_PstlAdr_AdrLine1.isEmpty(), settings.Cdtr_PstlAdr_AdrLine2.isEmpty(),
            splitTownAndPostcode(settings.Cdtr_PstlAdr_AdrLine2).postcode.isEmpty() },
        version);
}
