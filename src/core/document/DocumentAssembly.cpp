#include "core/document/DocumentAssembly.h"

#include "core/common/Clock.h"
#include "core/common/Progress.h"
#include "core/common/ZelvoraError.h"
#include "core/debtors/DebtorList.h"
#include "core/document/CompiledTemplate.h"
#include "core/document/CreditorValues.h"
#include "core/document/DateFormatters.h"
#include "core/document/DocumentOutput.h"
#include "core/document/MessageTemplates.h"
#include "core/document/TemplateLayout.h"
#include "core/document/TransactionValues.h"
#include "core/sepa/Amounts.h"
#include "core/settings/AppSettings.h"

#include <QtNumeric>
#include <array>
#include <optional>

namespace {
// PmtInfId is the sequence type, "-", the prefix, "-" and 17 digits; a prefix of 12 keeps it within the 35
// characters the schema allows.
constexpr qsizetype pmtInfIdPrefixLength = 12;

// The moment to the millisecond, so that two runs in one second still name their messages apart.
QString stampDigits(const RunStamp& stamp)
{
    return stamp.StampDate + stamp.StampTime + stamp.StampMillisecond;
}

// Far beyond any real collection, but a total that does not fit must not wrap around into a wrong CtrlSum.
qint64 addCents(qint64 sum, qint64 cents)
{
    qint64 total = 0;
    if (qAddOverflow(sum, cents, &total))
        throw ZelvoraError(QStringLiteral("Het totale bedrag is te groot."));
    return total;
}

bool isOfType(const DebtorRecord& record, QByteArrayView seqType)
{
    return record.bytes(Debtor::Type) == seqType;
}

// Writes the transactions of one run. The template of a transaction depends only on which of its optional
// values are empty, so each form is laid out and split once, when it is first needed.
class TransactionWriter
{
public:
    TransactionWriter(const CreditorValues& creditor, MessageVersion version)
        : m_templates(messageTemplates(version))
        , m_version(version)
        , m_formerCreditorId(QStringLiteral("DOM800") + creditor.enterpriseNumber)
    {
    }

    // A cleaned value: SEPA basic Latin is ASCII without a character XML escapes, so it is written as it is.
    static void cleaned(DocumentOutput& out, QByteArrayView value)
    {
        out.literal({ value.data(), size_t(value.size()) });
    }

    // The transaction of record.
    void write(DocumentOutput& output, const DebtorRecord& record, bool first)
    {
        readTransactionValues(record, m_version, m_values);
        const QByteArrayView dom80 = record.bytes(Debtor::DOM80);
        const bool amendment = first && !dom80.isEmpty();
        const double bedrag = record.real(Debtor::Bedrag);
        const double handtekening = record.dateTime(Debtor::Handtekening);
        layout(amendment).write(output, [&](DocumentOutput& out, Placeholder placeholder) {
            switch (placeholder) {
            case Placeholder::EndToEndId:
                cleaned(out, m_values.endToEndId);
                break;
            case Placeholder::InstdAmt: {
                // Digits, a point and perhaps a minus, which need no escaping.
                char amount[maxAmountBytes];
                if (const char* end = writeAmount(bedrag, amount))
                    out.literal({ amount, size_t(end - amount) });
                else
                    out.value(FormatAmount(bedrag));
                break;
            }
            case Placeholder::MndtId:
                out.literal("Mndt-");
                cleaned(out, m_values.endToEndId);
                break;
            case Placeholder::DtOfSgntr: {
                // Digits and hyphens, which need no escaping.
                char date[maxDateBytes];
                out.literal({ date, size_t(writeDateIso(handtekening, date) - date) });
                break;
            }
            case Placeholder::OrgnlMndtId:
                out.literal("DOM80");
                out.value(dom80);
                break;
            case Placeholder::OrgnlCdtrSchmeId:
                out.value(m_formerCreditorId);
                break;
            case Placeholder::DbtrBic:
                out.value(m_values.bic);
                break;
            case Placeholder::DbtrNm:
                cleaned(out, m_values.name);
                break;
            case Placeholder::DbtrCtry:
                out.value(m_values.country);
                break;
            case Placeholder::DbtrAdrLine1:
                cleaned(out, m_values.addressLine1);
                break;
            case Placeholder::DbtrAdrLine2:
                cleaned(out, m_values.addressLine2);
                break;
            case Placeholder::DbtrPstCd:
                cleaned(out, m_values.postcode);
                break;
            case Placeholder::DbtrTwnNm:
                cleaned(out, m_values.town);
                break;
            case Placeholder::DbtrIban:
                out.value(m_values.iban);
                break;
            case Placeholder::Ustrd:
                cleaned(out, m_values.remittanceInformation);
                break;
            default:
                break;
            }
        });
    }

private:
    const CompiledTemplate& layout(bool amendment)
    {
        const int form = (amendment ? 1 : 0) | (m_values.bic.isEmpty() ? 2 : 0)
            | (m_values.addressLine1.isEmpty() ? 4 : 0) | (m_values.addressLine2.isEmpty() ? 8 : 0)
            | (m_values.postcode.isEmpty() ? 16 : 0) | (m_values.remittanceInformation.isEmpty() ? 32 : 0);
        std::optional<CompiledTemplate>& compiled = m_layouts[size_t(form)];
        if (!compiled) {
            const QString& text = amendment ? m_templates.transactionDom80 : m_templates.transaction;
            compiled.emplace(transactionLayout(text, m_values, m_version), transactionPlaceholders);
        }
        return *compiled;
    }

    const MessageTemplates& m_templates;
    MessageVersion m_version;
    QString m_formerCreditorId;
    std::array<std::optional<CompiledTemplate>, 64> m_layouts;
    TransactionValues m_values;
};

// Writes the payment blocks of one run: the block template as the creditor's values lay it out, its
// transactions in the order of the list.
class BlockWriter
{
public:
    BlockWriter(const RunStamp& stamp, double collectionDate, const CreditorValues& creditor,
        MessageVersion version, Progress* progress)
        : m_stamp(stamp)
        , m_collectionDate(FormatDateIso(collectionDate))
        , m_creditor(creditor)
        , m_layout(paymentBlockLayout(messageTemplates(version).paymentBlock, creditor, version),
              blockPlaceholders)
        , m_transactions(creditor, version)
        , m_progress(progress)
    {
    }

    void write(
        DocumentOutput& output, const QString& seqType, const PaymentBlock& totals, const DebtorList& debtors)
    {
        const bool first = seqType == u"FRST";
        const QByteArray type = seqType.toLatin1();
        m_layout.write(output, [&](DocumentOutput& out, Placeholder placeholder) {
            switch (placeholder) {
            case Placeholder::PmtInfId:
                out.value(paymentInformationId(seqType, m_stamp));
                break;
            case Placeholder::PmtNbOfTxs:
                out.value(QString::number(totals.count));
                break;
            case Placeholder::PmtCtrlSum:
                out.value(formatCents(totals.sumCents));
                break;
            case Placeholder::SeqTp:
                out.value(seqType);
                break;
            case Placeholder::ReqdColltnDt:
                out.value(m_collectionDate);
                break;
            case Placeholder::CdtrNm:
                out.value(m_creditor.creditorName);
                break;
            case Placeholder::CdtrCtry:
                out.value(m_creditor.country);
                break;
            case Placeholder::CdtrAdrLine1:
                out.value(m_creditor.addressLine1);
                break;
            case Placeholder::CdtrAdrLine2:
                out.value(m_creditor.addressLine2);
                break;
            case Placeholder::CdtrPstCd:
                out.value(m_creditor.town.postcode);
                break;
            case Placeholder::CdtrTwnNm:
                out.value(m_creditor.town.town);
                break;
            case Placeholder::CdtrIban:
                out.value(m_creditor.iban);
                break;
            case Placeholder::CdtrBic:
                out.value(m_creditor.bic);
                break;
            case Placeholder::CdtrSchmeId:
                out.value(m_creditor.creditorIdentifier);
                break;
            case Placeholder::DrctDbtTxInf:
                for (int row = 0; row < debtors.recordCount(); ++row) {
                    const DebtorRecord record = debtors.record(row);
                    if (!isOfType(record, type))
                        continue;
                    m_transactions.write(out, record, first);
                    out.flushIfFull();
                    if (m_progress)
                        m_progress->report(Progress::Stage::TransactionsWritten, ++m_written);
                }
                break;
            default:
                break;
            }
        });
    }

private:
    const RunStamp& m_stamp;
    QString m_collectionDate;
    const CreditorValues& m_creditor;
    CompiledTemplate m_layout;
    TransactionWriter m_transactions;
    Progress* m_progress;
    qint64 m_written = 0;
};

}

RunStamp runStampAt(const TAppSettings& settings, double moment)
{
    RunStamp stamp;
    stamp.NamePrefix = creditorValues(settings).namePrefix;
    stamp.StampDate = FormatDateCompact(moment);
    stamp.StampTime = FormatTimeCompact(moment);
    stamp.StampMillisecond = formatMillisecond(moment);
    stamp.CreDtTm = FormatDateTimeIso(moment);
    return stamp;
}

RunStamp TakeRunStamp(const TAppSettings& settings, const Clock& clock)
{
    return runStampAt(settings, clock.now());
}

QString messageId(const RunStamp& stamp) { return stamp.NamePrefix + u'-' + stampDigits(stamp); }

QString paymentInformationId(const QString& seqType, const RunStamp& stamp)
{
    return seqType + u'-' + stamp.NamePrefix.left(pmtInfIdPrefixLength) + u'-' + stampDigits(stamp);
}

PaymentBlock blockTotals(const QString& seqType, const DebtorList& debtors)
{
    const QByteArray type = seqType.toLatin1();
    PaymentBlock totals;
    for (int row = 0; row < debtors.recordCount(); ++row) {
        const DebtorRecord record = debtors.record(row);
        if (!isOfType(record, type))
            continue;
        ++totals.count;
        // Each amount counts as it is written, so that CtrlSum always equals the sum of the InstdAmt values.
        totals.sumCents = addCents(totals.sumCents, amountToCents(record.real(Debtor::Bedrag)));
    }
    return totals;
}

void writeDocument(DocumentOutput& output, const RunStamp& stamp, double collectionDate,
    const DebtorList& debtors, const PaymentBlock& frst, const PaymentBlock& rcur,
    const TAppSettings& settings, MessageVersion version, Progress* progress)
{
    const CompiledTemplate header(messageTemplates(version).document, headerPlaceholders);
    const CreditorValues creditor = creditorValues(settings);
    BlockWriter blocks(stamp, collectionDate, creditor, version, progress);
    header.write(output, [&](DocumentOutput& out, Placeholder placeholder) {
        switch (placeholder) {
        case Placeholder::MsgId:
            out.value(messageId(stamp));
            break;
        case Placeholder::CreDtTm:
            out.value(stamp.CreDtTm);
            break;
        case Placeholder::InitgPtyNm:
            out.value(creditor.initiatingPartyName);
            break;
        case Placeholder::InitgPtyId:
            out.value(creditor.enterpriseNumber);
            break;
        case Placeholder::GrpNbOfTxs:
            out.value(QString::number(frst.count + rcur.count));
            break;
        case Placeholder::GrpCtrlSum:
            out.value(formatCents(groupSumCents(frst, rcur)));
            break;
        case Placeholder::PmtInf:
            if (frst.count > 0)
                blocks.write(out, QStringLiteral("FRST"), frst, debtors);
            if (rcur.count > 0)
                blocks.write(out, QStringLiteral("RCUR"), rcur, debtors);
            break;
        default:
            break;
        }
    });
    output.flush();
}

qint64 groupSumCents(const PaymentBlock& frst, const PaymentBlock& rcur)
{
    return addCents(frst.sumCents, rcur.sumCents);
}
