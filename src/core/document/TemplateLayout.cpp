#include "core/document/TemplateLayout.h"

#include "core/document/TemplateLines.h"
#include "core/document/TownAndPostcode.h"
#include "core/document/TransactionValues.h"
#include "core/settings/AppSettings.h"

namespace {

QString bicOrNotProvided(const QString& text, const QString& bic, QStringView placeholder)
{
    return bic.isEmpty()
        ? replaceLine(text, placeholder, { QStringLiteral("<Othr><Id>NOTPROVIDED</Id></Othr>") })
        : text;
}

QString withoutEmptyLine(const QString& text, const QString& value, QStringView placeholder)
{
    return value.isEmpty() ? withoutLine(text, placeholder) : text;
}

QString placeholder(QStringView prefix, QStringView name)
{
    return QStringLiteral("{{%1%2}}").arg(prefix, name);
}

QString element(QStringView name, const QString& content)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, content);
}

// The postal address whose placeholders begin with prefix, for its two address lines and the postcode in the
// second.
QString addressLayout(const QString& text, QStringView prefix, const QString& line1, const QString& line2,
    const QString& postcode, MessageVersion version)
{
    const QString adrLine1 = placeholder(prefix, u"AdrLine1");
    const QString adrLine2 = placeholder(prefix, u"AdrLine2");
    if (version == MessageVersion::Pain00800102)
        return withoutEmptyLine(withoutEmptyLine(text, line1, adrLine1), line2, adrLine2);

    if (line1.isEmpty() && line2.isEmpty())
        return withoutLines(text, u"<PstlAdr>", u"</PstlAdr>");
    const QString ctry = placeholder(prefix, u"Ctry");
    QStringList lines;
    if (!postcode.isEmpty())
        lines << element(u"PstCd", placeholder(prefix, u"PstCd"));
    lines << element(u"TwnNm", placeholder(prefix, u"TwnNm")) << element(u"Ctry", ctry);
    if (!line1.isEmpty())
        lines << element(u"AdrLine", adrLine1);
    return replaceLine(withoutLine(withoutLine(text, adrLine1), adrLine2), ctry, lines);
}

}

QString transactionLayout(
    const QString& transactionTemplate, const TransactionValues& values, MessageVersion version)
{
    QString text = bicOrNotProvided(transactionTemplate, values.bic, u"{{DbtrAgt_FinInstnId_BIC}}");
    text = addressLayout(
        text, u"Dbtr_PstlAdr_", values.addressLine1, values.addressLine2, values.postcode, version);
    if (values.remittanceInformation.isEmpty())
        text = withoutLines(text, u"<RmtInf>", u"</RmtInf>");
    return text;
}

QString paymentBlockLayout(const QString& blockTemplate, const TAppSettings& settings, MessageVersion version)
{
    const QString text = bicOrNotProvided(
        blockTemplate, settings.CdtrAgt_FinInstnId_BIC, u"{{PmtInf_CdtrAgt_FinInstnId_BIC}}");
    return addressLayout(text, u"PmtInf_Cdtr_PstlAdr_", settings.Cdtr_PstlAdr_AdrLine1,
        settings.Cdtr_PstlAdr_AdrLine2, splitTownAndPostcode(settings.Cdtr_PstlAdr_AdrLine2).postcode,
        version);
}
