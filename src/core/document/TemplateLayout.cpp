#include "core/document/TemplateLayout.h"

#include "core/document/CreditorValues.h"
#include "core/document/Placeholders.h"
#include "core/document/TemplateLines.h"
#include "core/document/TransactionValues.h"

namespace {

QString bicOrNotProvided(const QString& text, bool noBic, Placeholder bic)
{
    return noBic ? replaceLine(text, nameOf(bic), { QStringLiteral("<Othr><Id>NOTPROVIDED</Id></Othr>") })
                 : text;
}

QString withoutEmptyLine(const QString& text, bool empty, Placeholder placeholder)
{
    return empty ? withoutLine(text, nameOf(placeholder)) : text;
}

QString element(QStringView name, Placeholder content)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, nameOf(content));
}

// The placeholders of a postal address.
struct AddressPlaceholders
{
    Placeholder ctry;
    Placeholder adrLine1;
    Placeholder adrLine2;
    Placeholder pstCd;
    Placeholder twnNm;
};
constexpr AddressPlaceholders debtorAddress { Placeholder::DbtrCtry, Placeholder::DbtrAdrLine1,
    Placeholder::DbtrAdrLine2, Placeholder::DbtrPstCd, Placeholder::DbtrTwnNm };
constexpr AddressPlaceholders creditorAddress { Placeholder::CdtrCtry, Placeholder::CdtrAdrLine1,
    Placeholder::CdtrAdrLine2, Placeholder::CdtrPstCd, Placeholder::CdtrTwnNm };

// Which parts of a postal address are empty.
struct EmptyAddressParts
{
    bool line1;
    bool line2;
    bool postcode; // of the second line
};

QString addressLayout(
    const QString& text, const AddressPlaceholders& address, EmptyAddressParts empty, MessageVersion version)
{
    if (traitsOf(version).addressForm == AddressForm::FreeLines) {
        return withoutEmptyLine(
            withoutEmptyLine(text, empty.line1, address.adrLine1), empty.line2, address.adrLine2);
    }

    if (empty.line1 && empty.line2)
        return withoutLines(text, u"<PstlAdr>", u"</PstlAdr>");
    QStringList lines;
    if (!empty.postcode)
        lines << element(u"PstCd", address.pstCd);
    lines << element(u"TwnNm", address.twnNm) << element(u"Ctry", address.ctry);
    if (!empty.line1)
        lines << element(u"AdrLine", address.adrLine1);
    return replaceLine(withoutLine(withoutLine(text, nameOf(address.adrLine1)), nameOf(address.adrLine2)),
        nameOf(address.ctry), lines);
}

}

QString transactionLayout(
    const QString& transactionTemplate, const TransactionValues& values, MessageVersion version)
{
    QString text = bicOrNotProvided(transactionTemplate, values.bic.isEmpty(), Placeholder::DbtrBic);
    text = addressLayout(text, debtorAddress,
        { values.addressLine1.isEmpty(), values.addressLine2.isEmpty(), values.postcode.isEmpty() }, version);
    if (values.remittanceInformation.isEmpty())
        text = withoutLines(text, u"<RmtInf>", u"</RmtInf>");
    return text;
}

QString paymentBlockLayout(
    const QString& blockTemplate, const CreditorValues& creditor, MessageVersion version)
{
    const QString text = bicOrNotProvided(blockTemplate, creditor.bic.isEmpty(), Placeholder::CdtrBic);
    return addressLayout(text, creditorAddress,
        { creditor.addressLine1.isEmpty(), creditor.addressLine2.isEmpty(),
            creditor.town.postcode.isEmpty() },
        version);
}
