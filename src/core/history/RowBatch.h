#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QtGlobal>
#include <array>
#include <vector>

class DebtorRecord;
struct MandateUse;
struct TransactionValues;

// The texts of a checked row that the history looks up and keeps.
enum class RowText {
    CustomerNumber, // as typed, in the list's code page
    EndToEndId, // the rest as the document writes them
    Name,
    Iban,
    Dom80, // of a first collection, whose transaction writes it; empty otherwise
    Remittance, // as typed, in the list's code page: the history's thread cleans it
    Count
};

// Checked rows of the list on their way to the history's thread: copies, since a record is valid only while
// it is being checked. A row's texts lie one after another in the batch's bytes.
class RowBatch
{
public:
    static constexpr qsizetype capacity = 1024;

    struct Row
    {
        qint32 line = 0; // the row of the worksheet
        qint64 amountCents = 0;
        bool firstCollection = false;
        bool migrated = false;
        QDate signature;
        std::array<qsizetype, size_t(RowText::Count) + 1> textStarts {};
    };

    RowBatch();

    void add(qint32 line, const DebtorRecord& record, const TransactionValues& written, qint64 amountCents,
        const MandateUse& mandate);
    bool isFull() const { return qsizetype(m_rows.size()) >= capacity; }
    bool isEmpty() const { return m_rows.empty(); }
    const std::vector<Row>& rows() const { return m_rows; }
    QByteArrayView text(const Row& row, RowText which) const;
    // The row's mandate identifier as the document writes it, into mandateId: "Mndt-" and the end-to-end
    // identifier; empty for a row without one.
    void mandateId(const Row& row, QByteArray& mandateId) const;
    // The row's payment reference as the document writes it, into remittance.
    void writtenRemittance(const Row& row, QByteArray& remittance) const;

private:
    void addText(Row& row, RowText which, QByteArrayView text);

    std::vector<Row> m_rows;
    QByteArray m_texts;
};
