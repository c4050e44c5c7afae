/*
 * Gathers checked rows with all their texts in one byte array, so that a batch needs few
 * allocations. add() appends a row's texts and notes where each starts; text() cuts them out again
 * by those offsets, and the two identifier and remittance methods build on it.
 */
#include "core/history/RowBatch.h"

#include "core/debtors/DebtorList.h"
#include "core/document/TransactionValues.h"
#include "core/import/MandateLapse.h"

RowBatch::RowBatch()
{
    m_rows.reserve(size_t(capacity));
    // Room for 96 bytes a row, 98'304 in all; longer texts only make the array grow.
    m_texts.reserve(capacity * 96);
}

void RowBatch::add(qint32 line, const DebtorRecord& record, const TransactionValues& written,
    qint64 amountCents, const MandateUse& mandate)
{
    Row& row = m_rows.emplace_back();
    row.line = line;
    row.amountCents = amountCents;
    row.firstCollection = mandate.firstCollection;
    row.migrated = mandate.migrated;
    row.signature = mandate.signature;
    // These calls must follow the order of RowText, because a text ends where the next one starts.
    // The extra start at Count closes the last one.
    addText(row, RowText::CustomerNumber, record.bytes(Debtor::KlantID));
    addText(row, RowText::EndToEndId, written.endToEndId);
    addText(row, RowText::Name, written.name);
    addText(row, RowText::Iban, written.iban);
    addText(row, RowText::Dom80, mandate.firstCollection ? record.bytes(Debtor::DOM80) : QByteArrayView());
    addText(row, RowText::Remittance, record.bytes(Debtor::BetaalRef));
    row.textStarts[size_t(RowText::Count)] = m_texts.size();
}

void RowBatch::addText(Row& row, RowText which, QByteArrayView text)
{
    // An offset and not a pointer, since appending may move the bytes.
    row.textStarts[size_t(which)] = m_texts.size();
    m_texts.append(text);
}

QByteArrayView RowBatch::text(const Row& row, RowText which) const
{
    const qsizetype start = row.textStarts[size_t(which)];
    // With starts of 10 and 13 this gives the 3 bytes from 10. The view holds until the next
    // add().
    return QByteArrayView(m_texts).sliced(start, row.textStarts[size_t(which) + 1] - start);
}

void RowBatch::mandateId(const Row& row, QByteArray& mandateId) const
{
    const QByteArrayView endToEndId = text(row, RowText::EndToEndId);
    // Empties the caller's array but keeps its room for the next row; "12" then gives "Mndt-12".
    mandateId.truncate(0);
    if (!endToEndId.isEmpty())
        mandateId.append("Mndt-").append(endToEndId);
}

void RowBatch::writtenRemittance(const Row& row, QByteArray& remittance) const
{
    readWrittenFreeText(text(row, RowText::Remittance), Debtor::BetaalRef, remittance);
}
