#include "core/document/DocumentAssembly.h"

#include "core/common/Clock.h"
#include "core/common/Progress.h"
#include "core/common/Windows1252.h"
#include "core/common/ZelvoraError.h"
#include "core/document/CompiledTemplate.h"
#include "core/document/DocumentOutput.h"
#include "core/document/Formatters.h"
#include "core/document/MessageTemplates.h"
#include "core/document/TemplateFill.h"
#include "core/document/TemplateLayout.h"
#include "core/document/TownAndPostcode.h"
#include "core/document/TransactionValues.h"
#include "core/import/DebtorTable.h"
#include "core/settings/AppSettings.h"

#include <QtNumeric>
#include <array>
#include <optional>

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

bool isOfType(const DebtorTable& q, QByteArrayView seqType) { return q.bytes(DebtorTable::Type) == seqType; }

// Everything written into memory and read back as text.
template <typename Write> QString writtenText(Write&& write)
{
    std::string utf8;
    DocumentOutput output([&utf8](std::string_view bytes) { utf8 += bytes; });
    write(output);
    output.flush();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

enum HeaderPlaceholder { MsgId, CreDtTm, InitgPtyNm, InitgPtyId, NbOfTxs, CtrlSum, PmtInf };

const QStringList headerPlaceholders { QStringLiteral("{{GrpHdr_MsgId}}"),
    QStringLiteral("{{GrpHdr_CreDtTm}}"), QStringLiteral("{{GrpHdr_InitgPty_Nm}}"),
    QStringLiteral("{{GrpHdr_InitgPty_Id_OrgId_Othr_Id}}"), nbOfTxsPlaceholder, ctrlSumPlaceholder,
    pmtInfPlaceholder };

void writeHeaderValue(
    DocumentOutput& output, int placeholder, const RunStamp& stamp, const TAppSettings& settings)
{
    switch (placeholder) {
    case MsgId:
        output.value(stamp.NamePrefix + u'-' + stampDigits(stamp));
        break;
    case CreDtTm:
        output.value(stamp.CreDtTm);
        break;
    case InitgPtyNm:
        output.value(settings.InitgPty_Nm);
        break;
    case InitgPtyId:
        output.value(settings.InitgPty_Id);
        break;
    }
}

enum TransactionPlaceholder {
    EndToEndId,
    InstdAmt,
    MndtId,
    DtOfSgntr,
    OrgnlMndtId,
    OrgnlCdtrSchmeId,
    DbtrBic,
    DbtrNm,
    DbtrCtry,
    DbtrAdrLine1,
    DbtrAdrLine2,
    DbtrPstCd,
    DbtrTwnNm,
    DbtrIban,
    Ustrd
};

const QStringList transactionPlaceholders { QStringLiteral("{{PmtId_EndToEndId}}"),
    QStringLiteral("{{InstdAmt}}"), QStringLiteral("{{DrctDbtTx_MndtRltdInf_MndtId}}"),
    QStringLiteral("{{DrctDbtTx_MndtRltdInf_DtOfSgntr}}"),
    QStringLiteral("{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlMndtId}}"),
    QStringLiteral("{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlCdtrSchmeId_Id_PrvtId_Othr_Id}}"),
    QStringLiteral("{{DbtrAgt_FinInstnId_BIC}}"), QStringLiteral("{{Dbtr_Nm}}"),
    QStringLiteral("{{Dbtr_PstlAdr_Ctry}}"), QStringLiteral("{{Dbtr_PstlAdr_AdrLine1}}"),
    QStringLiteral("{{Dbtr_PstlAdr_AdrLine2}}"), QStringLiteral("{{Dbtr_PstlAdr_PstCd}}"),
    QStringLiteral("{{Dbtr_PstlAdr_TwnNm}}"), QStringLiteral("{{DbtrAcct_Id_IBAN}}"),
    QStringLiteral("{{RmtInf_Ustrd}}") };

// Writes the transactions of one run. The template of a transaction depends only on which of its optional
// values are empty, so each form is laid out and split once, when it is first needed.
class TransactionWriter
{
public:
    TransactionWriter(const TAppSettings& settings, MessageVersion version)
        : m_templates(messageTemplates(version))
        , m_version(version)
        , m_formerCreditorId(QStringLiteral("DOM800") + settings.InitgPty_Id)
    {
    }

    // A cleaned value: SEPA basic Latin is ASCII without a character XML escapes, so it is written as it is.
    static void cleaned(DocumentOutput& out, QByteArrayView value)
    {
        out.literal({ value.data(), size_t(value.size()) });
    }

    // The transaction of the current record of q.
    void write(DocumentOutput& output, const DebtorTable& q, bool first)
    {
        readTransactionValues(q, m_version, m_values);
        const QByteArrayView dom80 = q.bytes(DebtorTable::DOM80);
        const bool amendment = first && !dom80.isEmpty();
        const double bedrag = q.real(DebtorTable::Bedrag);
        const double handtekening = q.dateTime(DebtorTable::Handtekening);
        layout(amendment).write(output, [&](DocumentOutput& out, int placeholder) {
            switch (placeholder) {
            case EndToEndId:
                cleaned(out, m_values.endToEndId);
                break;
            case InstdAmt: {
                // Digits, a point and perhaps a minus, which need no escaping.
                char amount[maxAmountBytes];
                if (const char* end = WriteAmount(bedrag, amount))
                    out.literal({ amount, size_t(end - amount) });
                else
                    out.value(FormatAmount(bedrag));
                break;
            }
            case MndtId:
                out.literal("Mndt-");
                cleaned(out, m_values.endToEndId);
                break;
            case DtOfSgntr: {
                // Digits and hyphens, which need no escaping.
                char date[maxDateBytes];
                out.literal({ date, size_t(WriteDateIso(handtekening, date) - date) });
                break;
            }
            case OrgnlMndtId:
                out.literal("DOM80");
                out.value(dom80);
                break;
            case OrgnlCdtrSchmeId:
                out.value(m_formerCreditorId);
                break;
            case DbtrBic:
                out.value(m_values.bic);
                break;
            case DbtrNm:
                cleaned(out, m_values.name);
                break;
            case DbtrCtry:
                out.value(m_values.country);
                break;
            case DbtrAdrLine1:
                cleaned(out, m_values.addressLine1);
                break;
            case DbtrAdrLine2:
                cleaned(out, m_values.addressLine2);
                break;
            case DbtrPstCd:
                cleaned(out, m_values.postcode);
                break;
            case DbtrTwnNm:
                cleaned(out, m_values.town);
                break;
            case DbtrIban:
                out.value(m_values.iban);
                break;
            case Ustrd:
                cleaned(out, m_values.remittanceInformation);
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

enum BlockPlaceholder {
    PmtInfId,
    BlockNbOfTxs,
    BlockCtrlSum,
    SeqTp,
    ReqdColltnDt,
    CdtrNm,
    CdtrCtry,
    CdtrAdrLine1,
    CdtrAdrLine2,
    CdtrPstCd,
    CdtrTwnNm,
    CdtrIban,
    CdtrBic,
    CdtrSchmeId,
    DrctDbtTxInf
};

const QStringList blockPlaceholders { QStringLiteral("{{PmtInf_PmtInfId}}"),
    QStringLiteral("{{PmtInf_NbOfTxs}}"), QStringLiteral("{{PmtInf_CtrlSum}}"),
    QStringLiteral("{{PmtInf_PmtTpInf_SeqTp}}"), QStringLiteral("{{PmtInf_ReqdColltnDt}}"),
    QStringLiteral("{{PmtInf_Cdtr_Nm}}"), QStringLiteral("{{PmtInf_Cdtr_PstlAdr_Ctry}}"),
    QStringLiteral("{{PmtInf_Cdtr_PstlAdr_AdrLine1}}"), QStringLiteral("{{PmtInf_Cdtr_PstlAdr_AdrLine2}}"),
    QStringLiteral("{{PmtInf_Cdtr_PstlAdr_PstCd}}"), QStringLiteral("{{PmtInf_Cdtr_PstlAdr_TwnNm}}"),
    QStringLiteral("{{PmtInf_CdtrAcct_Id_IBAN}}"), QStringLiteral("{{PmtInf_CdtrAgt_FinInstnId_BIC}}"),
    QStringLiteral("{{PmtInf_CdtrSchmeId_Id_PrvtId_Othr_Id}}"), QStringLiteral("{{DrctDbtTxInf}}") };

// Writes the payment blocks of one run: the block template as the creditor's settings lay it out, its
// transactions in the order of the table.
class BlockWriter
{
public:
    BlockWriter(const RunStamp& stamp, double collectionDate, const TAppSettings& settings,
        MessageVersion version, Progress* progress)
        : m_stamp(stamp)
        , m_collectionDate(FormatDateIso(collectionDate))
        , m_settings(settings)
        , m_creditorTown(splitTownAndPostcode(settings.Cdtr_PstlAdr_AdrLine2))
        , m_layout(paymentBlockLayout(messageTemplates(version).paymentBlock, settings, version),
              blockPlaceholders)
        , m_transactions(settings, version)
        , m_progress(progress)
    {
    }

    void write(DocumentOutput& output, const QString& seqType, const PaymentBlock& totals, DebtorTable& q)
    {
        const bool first = seqType == u"FRST";
        const QByteArray type = seqType.toLatin1();
        m_layout.write(output, [&](DocumentOutput& out, int placeholder) {
            switch (placeholder) {
            case PmtInfId:
                out.value(seqType + u'-' + m_stamp.NamePrefix.left(pmtInfIdPrefixLength) + u'-'
                    + stampDigits(m_stamp));
                break;
            case BlockNbOfTxs:
                out.value(QString::number(totals.count));
                break;
            case BlockCtrlSum:
                out.value(FormatCents(totals.sumCents));
                break;
            case SeqTp:
                out.value(seqType);
                break;
            case ReqdColltnDt:
                out.value(m_collectionDate);
                break;
            case CdtrNm:
                out.value(m_settings.Cdtr_Nm);
                break;
            case CdtrCtry:
                out.value(m_settings.Cdtr_PstlAdr_Ctry);
                break;
            case CdtrAdrLine1:
                out.value(m_settings.Cdtr_PstlAdr_AdrLine1);
                break;
            case CdtrAdrLine2:
                out.value(m_settings.Cdtr_PstlAdr_AdrLine2);
                break;
            case CdtrPstCd:
                out.value(m_creditorTown.postcode);
                break;
            case CdtrTwnNm:
                out.value(m_creditorTown.town);
                break;
            case CdtrIban:
                out.value(m_settings.CdtrAcct_Id_IBAN);
                break;
            case CdtrBic:
                out.value(m_settings.CdtrAgt_FinInstnId_BIC);
                break;
            case CdtrSchmeId:
                out.value(m_settings.CdtrSchmeId_Id_PrvtId_Othr_Id);
                break;
            case DrctDbtTxInf:
                for (q.First(); !q.Eof(); q.Next()) {
                    if (!isOfType(q, type))
                        continue;
                    m_transactions.write(out, q, first);
                    out.flushIfFull();
                    if (m_progress)
                        m_progress->report(Progress::Stage::TransactionsWritten, ++m_written);
                }
                break;
            }
        });
    }

private:
    const RunStamp& m_stamp;
    QString m_collectionDate;
    const TAppSettings& m_settings;
    TownAndPostcode m_creditorTown;
    CompiledTemplate m_layout;
    TransactionWriter m_transactions;
    Progress* m_progress;
    qint64 m_written = 0;
};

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

PaymentBlock BlockTotals(const QString& seqType, DebtorTable& q)
{
    const QByteArray type = seqType.toLatin1();
    PaymentBlock totals;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!isOfType(q, type))
            continue;
        ++totals.count;
        // Each amount counts as it is written, so that CtrlSum always equals the sum of the InstdAmt values.
        totals.sumCents = addCents(totals.sumCents, AmountToCents(q.real(DebtorTable::Bedrag)));
    }
    return totals;
}

void WriteDocument(DocumentOutput& output, const RunStamp& stamp, double collectionDate, DebtorTable& q,
    const PaymentBlock& frst, const PaymentBlock& rcur, const TAppSettings& settings, MessageVersion version,
    Progress* progress)
{
    const CompiledTemplate header(messageTemplates(version).document, headerPlaceholders);
    BlockWriter blocks(stamp, collectionDate, settings, version, progress);
    header.write(output, [&](DocumentOutput& out, int placeholder) {
        switch (placeholder) {
        case NbOfTxs:
            out.value(QString::number(frst.count + rcur.count));
            break;
        case CtrlSum:
            out.value(FormatCents(GroupSumCents(frst, rcur)));
            break;
        case PmtInf:
            if (frst.count > 0)
                blocks.write(out, QStringLiteral("FRST"), frst, q);
            if (rcur.count > 0)
                blocks.write(out, QStringLiteral("RCUR"), rcur, q);
            break;
        default:
            writeHeaderValue(out, placeholder, stamp, settings);
        }
    });
    output.flush();
}

QString FillGroupHeader(const QString& documentTemplate, const RunStamp& stamp, const TAppSettings& settings)
{
    const CompiledTemplate header(documentTemplate, headerPlaceholders.first(InitgPtyId + 1));
    return writtenText([&](DocumentOutput& output) {
        header.write(output, [&](DocumentOutput& out, int placeholder) {
            writeHeaderValue(out, placeholder, stamp, settings);
        });
    });
}

QString BuildTransaction(
    const DebtorTable& q, const QString& seqType, const TAppSettings& settings, MessageVersion version)
{
    TransactionWriter writer(settings, version);
    return writtenText([&](DocumentOutput& output) { writer.write(output, q, seqType == u"FRST"); });
}

PaymentBlock BuildPaymentBlock(const QString& seqType, const RunStamp& stamp, double collectionDate,
    DebtorTable& q, const TAppSettings& settings, MessageVersion version)
{
    PaymentBlock block = BlockTotals(seqType, q);
    BlockWriter writer(stamp, collectionDate, settings, version, nullptr);
    block.text = writtenText([&](DocumentOutput& output) { writer.write(output, seqType, block, q); });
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
