#pragma once

#include "core/document/DocumentAssembly.h"
#include "core/history/SqliteDatabase.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

struct TAppSettings;

// What the history keeps of a run that writes a file, known before its list is read.
struct HistoryRunFacts
{
    QString creditorIdentifier; // as the document writes it
    QString creditorName;
    QDate collectionDate;
    QString messageVersion; // its name
    QString workbookPath;
};

// The file a run published, as the history records it.
struct PublishedFile
{
    QString path;
    qint64 size = 0;
    QByteArray sha256; // in hexadecimal digits
    PaymentBlock frst;
    PaymentBlock rcur;
};

// A transaction of the list as the history keeps it: its texts in UTF-8, valid while it is kept.
struct KeptTransaction
{
    qint32 line;
    QByteArrayView customerNumber;
    QByteArrayView mandateId;
    QByteArrayView endToEndId;
    QByteArrayView name;
    QByteArrayView iban;
    qint64 amountCents;
    bool firstCollection;
    QByteArrayView dom80; // empty: none
    QDate signature; // invalid: none
    QByteArrayView remittance;
};

// A run under way in the history: a row of state 'pending', whose transactions are kept as the list is read
// (ignored by every check and listing meanwhile), recorded once its file is published and taken out again
// when it is not. Throws SqliteError.
class PendingRun
{
public:
    // Begins the run, in a transaction the caller holds: its creditor's row (made for a new creditor), its
    // own; and takes out what runs killed an hour ago or longer left pending.
    PendingRun(SqliteDatabase& database, const HistoryRunFacts& facts);

    qint64 creditorId() const { return m_creditorId; }
    qint64 runId() const { return m_runId; }
    // In a transaction the caller holds.
    void keep(const KeptTransaction& transaction);
    // The transactions kept so far, in a transaction the caller holds: the list is read again.
    void forgetTransactions();
    // The run's file, with the transactions kept, written to the disk before it returns; in a transaction of
    // its own.
    void record(const PublishedFile& file);
    // In a transaction of its own.
    void discard();

private:
    SqliteDatabase& m_database;
    qint64 m_creditorId = 0;
    qint64 m_runId = 0;
    qint64 m_kept = 0;
    QByteArray m_collectionDate;
    std::optional<SqliteStatement> m_insert;
};

// The stamp of a run's document, on the connection that keeps the run, under the history's write lock: at the
// moment nowMs (local time in milliseconds since 1899-12-30), or the millisecond after the creditor's latest
// stamp when that is not earlier, and past every MsgId the history holds. Kept in the run's row, which must
// be there (committed).
RunStamp takeHistoryStamp(
    SqliteDatabase& database, qint64 creditorId, qint64 runId, const TAppSettings& settings, qint64 nowMs);
