#include "core/document/TemplateLayout.h"

#include "core/document/TemplateLines.h"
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

}

QString transactionLayout(const QString& transactionTemplate, const TransactionValues& values)
{
    QString text = bicOrNotProvided(transactionTemplate, values.bic, u"{{DbtrAgt_FinInstnId_BIC}}");
    text = withoutEmptyLine(text, values.addressLine1, u"{{Dbtr_PstlAdr_AdrLine1}}");
    text = withoutEmptyLine(text, values.addressLine2, u"{{Dbtr_PstlAdr_AdrLine2}}");
    if (values.remittanceInformation.isEmpty())
        text = withoutLines(text, u"<RmtInf>", u"</RmtInf>");
    return text;
}

QString paymentBlockLayout(const QString& blockTemplate, const TAppSettings& settings)
{
    QString text = bicOrNotProvided(
        blockTemplate, settings.CdtrAgt_FinInstnId_BIC, u"{{PmtInf_CdtrAgt_FinInstnId_BIC}}");
    text = withoutEmptyLine(text, settings.Cdtr_PstlAdr_AdrLine1, u"{{PmtInf_Cdtr_PstlAdr_AdrLine1}}");
    return withoutEmptyLine(text, settings.Cdtr_PstlAdr_AdrLine2, u"{{PmtInf_Cdtr_PstlAdr_AdrLine2}}");
}
