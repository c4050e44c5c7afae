#include "core/document/DocumentAssembly.h"

#include "core/common/Clock.h"
#include "core/common/ZelvoraError.h"
#include "core/document/Formatters.h"
#include "core/document/MessageTemplates.h"
#include "core/document/TemplateFill.h"
#include "core/document/TemplateLayout.h"
#include "core/document/TownAndPostcode.h"
#include "core/document/TransactionValues.h"
#include "core/document/XmlEscape.h"
#include "core/import/DebtorTable.h"
#include "core/settings/AppSettings.h"

#include <QtNumeric>

namespace {
const QString nbOfTxsPlaceholder = QStringLiteral("{{GrpHdr_NbOfTxs}}");
const QString ctrlSumPlaceholder = QStringLiteral("{{GrpHdr_CtrlSum}}");
const QString pmtInfPlaceholder = QStringLiteral("{{PmtInf}}");

constexpr qsizetype namePrefixLength = 16;
// PmtInfId is the sequence type, "-", the prefix, "-" and 14 digits; a prefix of 15 keeps it within the 35
// characters the schema allows.
constexpr qsizetype pmtInfIdPrefixLength = 15;

QString namePrefixOf(const QString& initiatingPartyName)
{
    QString prefix;
    for (const QChar c : initiatingPartyName) {
        if (c == u' ')
            continue;
        prefix += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - u'a' + u'A') : c;
        if (prefix.size() == namePrefixLength)
            break;
    }
    return prefix;
}

QString stampDigits(const RunStamp& stamp) { return stamp.StampDate + stamp.StampTime; }

// Far beyond any real collection, but a total that does not fit must not wrap around into a wrong CtrlSum.
qint64 addCents(qint64 sum, qint64 cents)
{
    qint64 total = 0;
    if (qAddOverflow(sum, cents, &total))
        throw ZelvoraError(QStringLiteral("Het totale bedrag is te groot."));
    return total;
}
}

RunStamp TakeRunStamp(const TAppSettings& settings, const Clock& clock)
{
    RunStamp stamp;
    stamp.NamePrefix = namePrefixOf(settings.InitgPty_Nm);
    stamp.StampDate = FormatDateCompact(clock.now());
    stamp.StampTime = FormatTimeCompact(clock.now());
    stamp.CreDtTm = FormatDateTimeIso(clock.now());
    return stamp;
}

QString FillGroupHeader(const QString& documentTemplate, const RunStamp& stamp, const TAppSettings& settings)
{
    return FillTemplate(documentTemplate,
        {
            { QStringLiteral("{{GrpHdr_MsgId}}"), XmlEscape(stamp.NamePrefix + u'-' + stampDigits(stamp)) },
            { QStringLiteral("{{GrpHdr_CreDtTm}}"), XmlEscape(stamp.CreDtTm) },
            { QStringLiteral("{{GrpHdr_InitgPty_Nm}}"), XmlEscape(settings.InitgPty_Nm) },
            { QStringLiteral("{{GrpHdr_InitgPty_Id_OrgId_Othr_Id}}"), XmlEscape(settings.InitgPty_Id) },
        });
}

QString BuildTransaction(
    const DebtorTable& q, const QString& seqType, const TAppSettings& settings, MessageVersion version)
{
    const bool first = seqType == u"FRST";
    const MessageTemplates& templates = messageTemplates(version);
    const QString& transactionTemplate
        = first && !q.text(DebtorTable::DOM80).isEmpty() ? templates.transactionDom80 : templates.transaction;
    const TransactionValues written = transactionValuesOf(q);

    Replacements values {
        { QStringLiteral("{{PmtId_EndToEndId}}"), written.endToEndId },
        { QStringLiteral("{{InstdAmt}}"), FormatAmount(q.real(DebtorTable::Bedrag)) },
        { QStringLiteral("{{DrctDbtTx_MndtRltdInf_MndtId}}"), QStringLiteral("Mndt-") + written.endToEndId },
        { QStringLiteral("{{DrctDbtTx_MndtRltdInf_DtOfSgntr}}"),
            FormatDateIso(q.dateTime(DebtorTable::Handtekening)) },
    };
    if (first) {
        values.append({ QStringLiteral("{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlMndtId}}"),
            QStringLiteral("DOM80") + q.text(DebtorTable::DOM80) });
        values.append(
            { QStringLiteral("{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlCdtrSchmeId_Id_PrvtId_Othr_Id}}"),
                QStringLiteral("DOM800") + settings.InitgPty_Id });
    }
    values.append({
        { QStringLiteral("{{DbtrAgt_FinInstnId_BIC}}"), written.bic },
        { QStringLiteral("{{Dbtr_Nm}}"), written.name },
        { QStringLiteral("{{Dbtr_PstlAdr_Ctry}}"), written.country },
        { QStringLiteral("{{Dbtr_PstlAdr_AdrLine1}}"), written.addressLine1 },
        { QStringLiteral("{{Dbtr_PstlAdr_AdrLine2}}"), written.addressLine2 },
        { QStringLiteral("{{Dbtr_PstlAdr_PstCd}}"), written.postcode },
        { QStringLiteral("{{Dbtr_PstlAdr_TwnNm}}"), written.town },
        { QStringLiteral("{{DbtrAcct_Id_IBAN}}"), written.iban },
        { QStringLiteral("{{RmtInf_Ustrd}}"), written.remittanceInformation },
    });
    for (auto& value : values)
        value.second = XmlEscape(value.second);
    return FillTemplate(transactionLayout(transactionTemplate, written, version), values);
}

PaymentBlock BuildPaymentBlock(const QString& seqType, const RunStamp& stamp, double collectionDate,
    DebtorTable& q, const TAppSettings& settings, MessageVersion version)
{
    PaymentBlock block;
    QString transactions;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.text(DebtorTable::Type) != seqType)
            continue;
        ++block.count;
        // Each amount counts as it is written, so that CtrlSum always equals the sum of the InstdAmt values.
        block.sumCents = addCents(block.sumCents, AmountToCents(q.real(DebtorTable::Bedrag)));
        transactions += BuildTransaction(q, seqType, settings, version);
    }

    const TownAndPostcode creditorTown = splitTownAndPostcode(settings.Cdtr_PstlAdr_AdrLine2);
    const QString pmtInfId
        = seqType + u'-' + stamp.NamePrefix.left(pmtInfIdPrefixLength) + u'-' + stampDigits(stamp);
    Replacements values {
        { QStringLiteral("{{PmtInf_PmtInfId}}"), pmtInfId },
        { QStringLiteral("{{PmtInf_NbOfTxs}}"), QString::number(block.count) },
        { QStringLiteral("{{PmtInf_CtrlSum}}"), FormatCents(block.sumCents) },
        { QStringLiteral("{{PmtInf_PmtTpInf_SeqTp}}"), seqType },
        { QStringLiteral("{{PmtInf_ReqdColltnDt}}"), FormatDateIso(collectionDate) },
        { QStringLiteral("{{PmtInf_Cdtr_Nm}}"), settings.Cdtr_Nm },
        { QStringLiteral("{{PmtInf_Cdtr_PstlAdr_Ctry}}"), settings.Cdtr_PstlAdr_Ctry },
        { QStringLiteral("{{PmtInf_Cdtr_PstlAdr_AdrLine1}}"), settings.Cdtr_PstlAdr_AdrLine1 },
        { QStringLiteral("{{PmtInf_Cdtr_PstlAdr_AdrLine2}}"), settings.Cdtr_PstlAdr_AdrLine2 },
        { QStringLiteral("{{PmtInf_Cdtr_PstlAdr_PstCd}}"), creditorTown.postcode },
        { QStringLiteral("{{PmtInf_Cdtr_PstlAdr_TwnNm}}"), creditorTown.town },
        { QStringLiteral("{{PmtInf_CdtrAcct_Id_IBAN}}"), settings.CdtrAcct_Id_IBAN },
        { QStringLiteral("{{PmtInf_CdtrAgt_FinInstnId_BIC}}"), settings.CdtrAgt_FinInstnId_BIC },
        { QStringLiteral("{{PmtInf_CdtrSchmeId_Id_PrvtId_Othr_Id}}"),
            settings.CdtrSchmeId_Id_PrvtId_Othr_Id },
    };
    for (auto& value : values)
        value.second = XmlEscape(value.second);
    values.append({ QStringLiteral("{{DrctDbtTxInf}}"), transactions });
    block.text
        = FillTemplate(paymentBlockLayout(messageTemplates(version).paymentBlock, settings, version), values);
    return block;
}

QString FinishDocument(const QString& headerFilled, const PaymentBlock& frst, const PaymentBlock& rcur)
{
    // Only the template's own placeholders are filled. Of the header's values, only MsgId (no lower-case
    // ASCII letter outside its entity references) and CreDtTm (digits) stand before the totals, so the first
    // occurrence of each total is the template's; every value stands before {{PmtInf}}, so its last one is.
    return spliceText(headerFilled,
        {
            { headerFilled.indexOf(nbOfTxsPlaceholder), nbOfTxsPlaceholder.size(),
                QString::number(frst.count + rcur.count) },
            { headerFilled.indexOf(ctrlSumPlaceholder), ctrlSumPlaceholder.size(),
                FormatCents(GroupSumCents(frst, rcur)) },
            { headerFilled.lastIndexOf(pmtInfPlaceholder), pmtInfPlaceholder.size(), frst.text + rcur.text },
        });
}

qint64 GroupSumCents(const PaymentBlock& frst, const PaymentBlock& rcur)
{
    return addCents(frst.sumCents, rcur.sumCents);
}
