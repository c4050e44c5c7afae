#include "core/document/MessageTemplates.h"

#include "core/document/Templates.h"

namespace {

QString namespaceOf(MessageVersion version)
{
    return QStringLiteral("xmlns=\"urn:iso:std:iso:20022:tech:xsd:") + messageVersionName(version) + u'"';
}

QString withBicfi(QString templateText)
{
    return templateText.replace(QStringLiteral("<BIC>"), QStringLiteral("<BICFI>"))
        .replace(QStringLiteral("</BIC>"), QStringLiteral("</BICFI>"));
}

MessageTemplates version2019()
{
    return {
        QString(mTemplate).replace(
            namespaceOf(MessageVersion::Pain00800102), namespaceOf(MessageVersion::Pain00800108)),
        withBicfi(mPIB),
        withBicfi(mDbt),
        withBicfi(mDbtDOM80),
    };
}

}

const MessageTemplates& messageTemplates(MessageVersion version)
{
    static const MessageTemplates templates2009 { mTemplate, mPIB, mDbt, mDbtDOM80 };
    static const MessageTemplates templates2019 = version2019();
    return version == MessageVersion::Pain00800108 ? templates2019 : templates2009;
}
