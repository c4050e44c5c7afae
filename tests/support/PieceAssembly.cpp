#include "support/PieceAssembly.h"

#include "core/common/AnsiCodePage.h"
#include "core/debtors/DebtorList.h"
#include "core/document/CreditorValues.h"
#include "core/document/DateFormatters.h"
#include "core/document/MessageTemplates.h"
#include "core/document/Placeholders.h"
#include "core/document/TemplateLayout.h"
#include "core/document/TransactionValues.h"
#include "core/document/XmlEscape.h"
#include "core/sepa/Amounts.h"
#include "core/settings/AppSettings.h"
#include "support/TemplateFill.h"
#include "support/XmlEscapedText.h"

#include <functional>
#include <optional>

namespace {

// Every occurrence of the placeholders in the template's own text, each by value(id); none keeps it.
QString fill(const QString& templateText, std::span<const PlaceholderName> placeholders,
    const std::function<std::optional<QString>(Placeholder)>& value)
{
    QList<Splice> splices;
    for (const PlaceholderName& placeholder : placeholders) {
        const std::optional<QString> text = value(placeholder.id);
        if (!text)
            continue;
        for (qsizetype at = templateText.indexOf(placeholder.name); at >= 0;
             at = templateText.indexOf(placeholder.name, at + placeholder.name.size()))
            splices.append({ at, placeholder.name.size(), *text });
    }
    return spliceText(templateText, splices);
}

QString escaped(QByteArrayView ansi) { return xmlEscape(fromAnsi(ansi)); }

}

QString FillGroupHeader(const QString& documentTemplate, const RunStamp& stamp, const TAppSettings& settings)
{
    return fill(documentTemplate, headerPlaceholders, [&](Placeholder id) -> std::optional<QString> {
        switch (id) {
        case Placeholder::MsgId:
            return xmlEscape(messageId(stamp));
        case Placeholder::CreDtTm:
            return xmlEscape(stamp.CreDtTm);
        case Placeholder::InitgPtyNm:
            return xmlEscape(creditorValues(settings).initiatingPartyName);
        case Placeholder::InitgPtyId:
            return xmlEscape(creditorValues(settings).enterpriseNumber);
        default:
            return std::nullopt;
        }
    });
}

QString BuildTransaction(
    const DebtorRecord& record, const QString& seqType, const TAppSettings& settings, MessageVersion version)
{
    TransactionValues values;
    readTransactionValues(record, version, values);
    const QByteArrayView dom80 = record.bytes(Debtor::DOM80);
    const MessageTemplates& templates = messageTemplates(version);
    const bool amendment = seqType == u"FRST" && !dom80.isEmpty();
    const QString layout
        = transactionLayout(amendment ? templates.transactionDom80 : templates.transaction, values, version);
    return fill(layout, transactionPlaceholders, [&](Placeholder id) -> std::optional<QString> {
        switch (id) {
        case Placeholder::EndToEndId:
            return escaped(values.endToEndId);
        case Placeholder::InstdAmt:
            return FormatAmount(record.real(Debtor::Bedrag));
        case Placeholder::MndtId:
            return QStringLiteral("Mndt-") + escaped(values.endToEndId);
        case Placeholder::DtOfSgntr:
            return FormatDateIso(record.dateTime(Debtor::Handtekening));
        case Placeholder::OrgnlMndtId:
            return QStringLiteral("DOM80") + escaped(dom80);
        case Placeholder::OrgnlCdtrSchmeId:
            return xmlEscape(QStringLiteral("DOM800") + creditorValues(settings).enterpriseNumber);
        case Placeholder::DbtrBic:
            return escaped(values.bic);
        case Placeholder::DbtrNm:
            return escaped(values.name);
        case Placeholder::DbtrCtry:
            return escaped(values.country);
        case Placeholder::DbtrAdrLine1:
            return escaped(values.addressLine1);
        case Placeholder::DbtrAdrLine2:
            return escaped(values.addressLine2);
        case Placeholder::DbtrPstCd:
            return escaped(values.postcode);
        case Placeholder::DbtrTwnNm:
            return escaped(values.town);
        case Placeholder::DbtrIban:
            return escaped(values.iban);
        case Placeholder::Ustrd:
            return escaped(values.remittanceInformation);
        default:
            return std::nullopt;
        }
    });
}

BuiltBlock BuildPaymentBlock(const QString& seqType, const RunStamp& stamp, double collectionDate,
    const DebtorList& debtors, const TAppSettings& settings, MessageVersion version)
{
    BuiltBlock block { blockTotals(seqType, debtors), {} };
    QString transactions;
    for (int row = 0; row < debtors.recordCount(); ++row) {
        if (debtors.record(row).text(Debtor::Type) == seqType)
            transactions += BuildTransaction(debtors.record(row), seqType, settings, version);
    }
    const CreditorValues creditor = creditorValues(settings);
    const QString layout = paymentBlockLayout(messageTemplates(version).paymentBlock, creditor, version);
    block.text = fill(layout, blockPlaceholders, [&](Placeholder id) -> std::optional<QString> {
        switch (id) {
        case Placeholder::PmtInfId:
            return xmlEscape(paymentInformationId(seqType, stamp));
        case Placeholder::PmtNbOfTxs:
            return QString::number(block.totals.count);
        case Placeholder::PmtCtrlSum:
            return formatCents(block.totals.sumCents);
        case Placeholder::SeqTp:
            return seqType;
        case Placeholder::ReqdColltnDt:
            return FormatDateIso(collectionDate);
        case Placeholder::CdtrNm:
            return xmlEscape(creditor.creditorName);
        case Placeholder::CdtrCtry:
            return xmlEscape(creditor.country);
        case Placeholder::CdtrAdrLine1:
            return xmlEscape(creditor.addressLine1);
        case Placeholder::CdtrAdrLine2:
            return xmlEscape(creditor.addressLine2);
        case Placeholder::CdtrPstCd:
            return xmlEscape(creditor.town.postcode);
        case Placeholder::CdtrTwnNm:
            return xmlEscape(creditor.town.town);
        case Placeholder::CdtrIban:
            return xmlEscape(creditor.iban);
        case Placeholder::CdtrBic:
            return xmlEscape(creditor.bic);
        case Placeholder::CdtrSchmeId:
            return xmlEscape(creditor.creditorIdentifier);
        case Placeholder::DrctDbtTxInf:
            return transactions;
        default:
            return std::nullopt;
        }
    });
    return block;
}

QString FinishDocument(const QString& headerFilled, const BuiltBlock& frst, const BuiltBlock& rcur)
{
    // Only the template's own placeholders are filled. Of the header's values, only MsgId (no lower-case
    // ASCII letter outside its entity references) and CreDtTm (digits) stand before the totals, so the first
    // occurrence of each total is the template's; every value stands before {{PmtInf}}, so its last one is.
    const QStringView nbOfTxs = nameOf(Placeholder::GrpNbOfTxs);
    const QStringView ctrlSum = nameOf(Placeholder::GrpCtrlSum);
    const QStringView pmtInf = nameOf(Placeholder::PmtInf);
    return spliceText(headerFilled,
        {
            { headerFilled.indexOf(nbOfTxs), nbOfTxs.size(),
                QString::number(frst.totals.count + rcur.totals.count) },
            { headerFilled.indexOf(ctrlSum), ctrlSum.size(),
                formatCents(groupSumCents(frst.totals, rcur.totals)) },
            { headerFilled.lastIndexOf(pmtInf), pmtInf.size(), frst.text + rcur.text },
        });
}
