/*
 * Carries a run from a pending row to a recorded or deleted one, one method per stage. The
 * constructor inserts the row and prepares the insert that keep() runs for each transaction of the
 * list; forgetTransactions() empties the run for another reading. takeHistoryStamp must then give
 * the row its msg_id, because record() accepts only a pending row that has one. record() also
 * compares the counts of the published file with m_kept, so every insert and deletion of the run's
 * transactions has to keep that number right.
 */
#include "core/history/PendingRun.h"

#include "core/history/IsoDates.h"
#include "core/platform/TemporaryNames.h"

#include <QDateTime>
#include <sqlite3.h>

namespace {
constexpr qint64 msPerDay = 86'400'000;

// UTC, so that runs on machines in other time zones sharing a folder compare.
QByteArray utcNow(qint64 secondsBefore = 0)
{
    // The text has a fixed width with the largest unit first, so the SQL comparison of begun_at as
    // text is one of time: 2030-01-05T09:00:00Z sorts before 2030-01-05T10:00:00Z.
    return QDateTime::currentDateTimeUtc().addSecs(-secondsBefore).toString(Qt::ISODate).toLatin1();
}
}

PendingRun::PendingRun(SqliteDatabase& database, const HistoryRunFacts& facts)
    : m_database(database)
    , m_collectionDate(IsoDates::text(facts.collectionDate))
{
    // The update on conflict changes nothing, but it makes RETURNING give the id of a creditor
    // that exists already; DO NOTHING would return no row.
    SqliteStatement creditor = database.prepare(
        "INSERT INTO creditors(identifier) VALUES (?1) ON CONFLICT(identifier) DO UPDATE SET "
        "identifier = excluded.identifier RETURNING id");
    creditor.bind(1, facts.creditorIdentifier);
    creditor.step();
    m_creditorId = creditor.integer(0);
    // The statement still stands at its row; the reset ends it before the next ones write.
    creditor.reset();
    // Goes by state and age alone, whichever creditor or process began the run. A run that is
    // still working but older than the limit loses its row too, which takeHistoryStamp and
    // record() notice by their count of changed rows.
    SqliteStatement leftovers
        = database.prepare("DELETE FROM runs WHERE state = 'pending' AND begun_at < ?1");
    leftovers.bindUtf8(1, utcNow(leftoverAgeSeconds)).run();
    SqliteStatement run = database.prepare(
        "INSERT INTO runs(creditor_id, state, begun_at, collection_date, message_version, creditor_name, "
        "workbook_path) VALUES (?1, 'pending', ?2, ?3, ?4, ?5, ?6)");
    run.bind(1, m_creditorId)
        .bindUtf8(2, utcNow())
        .bindUtf8(3, m_collectionDate)
        .bind(4, facts.messageVersion)
        .bind(5, facts.creditorName)
        .bind(6, facts.workbookPath)
        .run();
    // Must directly follow the insert: any later insert on this connection replaces the number.
    m_runId = sqlite3_last_insert_rowid(database.handle());
    m_insert.emplace(database,
        "INSERT INTO transactions(run_id, line, creditor_id, collection_date, customer_number, mandate_id, "
        "end_to_end_id, debtor_name, iban, amount_cents, sequence_type, dom80_number, signature_date, "
        "remittance) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
}

void PendingRun::keep(const KeptTransaction& transaction)
{
    // Bound as they stand, which the statement reads as it runs: no copy of each text for SQLite.
    SqliteStatement& insert = *m_insert;
    // Declared outside the if that fills it, because the statement reads these bytes only when
    // insert.run() executes.
    char signature[IsoDates::length];
    if (transaction.signature.isValid())
        IsoDates::write(transaction.signature, signature);
    insert.bind(1, m_runId)
        .bind(2, transaction.line)
        .bind(3, m_creditorId)
        .bindInPlace(4, m_collectionDate)
        .bindInPlace(5, transaction.customerNumber)
        .bindInPlace(6, transaction.mandateId)
        .bindInPlace(7, transaction.endToEndId)
        .bindInPlace(8, transaction.name)
        .bindInPlace(9, transaction.iban)
        .bind(10, transaction.amountCents)
        .bindInPlace(11, transaction.firstCollection ? "FRST" : "RCUR")
        .bindInPlace(14, transaction.remittance);
    // Parameters 12 and 13 are left unbound for a missing value and so stored as NULL: run()
    // clears all bindings after each row, so nothing of the previous transaction remains. Binding
    // the empty view would store an empty text instead.
    if (!transaction.dom80.isEmpty())
        insert.bindInPlace(12, transaction.dom80);
    if (transaction.signature.isValid())
        insert.bindInPlace(13, QByteArrayView(signature, sizeof signature));
    insert.run();
    // Counted after the insert, so one that throws does not count.
    ++m_kept;
}

void PendingRun::forgetTransactions()
{
    m_database.prepare("DELETE FROM transactions WHERE run_id = ?1").bind(1, m_runId).run();
    // Without this, record() would count the rows of both readings and refuse the file.
    m_kept = 0;
}

RunStamp takeHistoryStamp(
    SqliteDatabase& database, qint64 creditorId, qint64 runId, const TAppSettings& settings, qint64 nowMs)
{
    // Taken before the first read, so that no other connection can take a stamp between the look
    // at the latest one and the update.
    SqliteTransaction transaction(database, SqliteTransaction::Kind::Immediate);
    SqliteStatement latest = database.prepare("SELECT max(stamp) FROM runs WHERE creditor_id = ?1");
    latest.bind(1, creditorId);
    // With a latest stamp of 5000 and nowMs 4000 the moment becomes 5001; with a latest of 3000 it
    // stays 4000. The max() of a creditor without stamps is a row holding NULL, hence the test of
    // isNull.
    qint64 moment = nowMs;
    if (latest.step() && !latest.isNull(0))
        moment = std::max(moment, latest.integer(0) + 1);
    SqliteStatement taken = database.prepare("SELECT 1 FROM runs WHERE msg_id = ?1");
    // Milliseconds become days with a fraction: 43'200'000 gives 0.5.
    RunStamp stamp = runStampAt(settings, double(moment) / msPerDay);
    // Another creditor of the same name takes the same prefix.
    while (taken.bind(1, messageId(stamp)).step()) {
        // SQLite refuses to bind a parameter of a statement that has been stepped and not reset,
        // so this comes before the loop's next bind.
        taken.reset();
        stamp = runStampAt(settings, double(++moment) / msPerDay);
    }
    taken.reset();
    // moment is stored as the loop left it, so that the creditor's next stamp counts on from the
    // one really used.
    database.prepare("UPDATE runs SET stamp = ?2, msg_id = ?3, created_at = ?4 WHERE id = ?1")
        .bind(1, runId)
        .bind(2, moment)
        .bind(3, messageId(stamp))
        .bind(4, stamp.CreDtTm)
        .run();
    // No row changed means that the run's row is gone. The throw leaves the transaction
    // uncommitted, and its destructor rolls it back.
    if (sqlite3_changes(database.handle()) != 1)
        throw SqliteError(SQLITE_ABORT, QStringLiteral("de lijst werd er niet volledig in bewaard"));
    transaction.commit();
    return stamp;
}

void PendingRun::record(const PublishedFile& file)
{
    // The record of a published file must survive a power failure as the file does.
    m_database.exec("PRAGMA synchronous = FULL");
    SqliteTransaction transaction(m_database, SqliteTransaction::Kind::Immediate);
    SqliteStatement update = m_database.prepare(
        "UPDATE runs SET state = 'recorded', file_path = ?2, file_size = ?3, file_sha256 = ?4, "
        "frst_count = ?5, frst_total_cents = ?6, rcur_count = ?7, rcur_total_cents = ?8 "
        "WHERE id = ?1 AND state = 'pending' AND msg_id IS NOT NULL");
    update.bind(1, m_runId)
        .bind(2, file.path)
        .bind(3, file.size)
        .bindUtf8(4, file.sha256)
        .bind(5, file.frst.count)
        .bind(6, file.frst.sumCents)
        .bind(7, file.rcur.count)
        .bind(8, file.rcur.sumCents)
        .run();
    // Taken out meanwhile as a leftover, or kept without every transaction of the file.
    if (sqlite3_changes(m_database.handle()) != 1 || m_kept != qint64(file.frst.count) + file.rcur.count)
        throw SqliteError(SQLITE_ABORT, QStringLiteral("de lijst werd er niet volledig in bewaard"));
    transaction.commit();
}

void PendingRun::discard()
{
    // This empties the optional, which finalizes the prepared insert; keep() may not be called
    // afterwards.
    m_insert.reset();
    SqliteTransaction transaction(m_database, SqliteTransaction::Kind::Immediate);
    m_database.prepare("DELETE FROM runs WHERE id = ?1").bind(1, m_runId).run();
    transaction.commit();
}
