#include "core/history/HistoryKeeper.h"

#include "core/common/AnsiCodePage.h"
#include "core/common/GeneralErrorReport.h"

#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace {
// Batches waiting for the thread, at most: a few megabytes.
constexpr size_t mostBatchesWaiting = 64;
// Once the history is judged, the batches kept in one commit: fewer commits write the pages they share fewer
// times, and another run waits for the write lock no longer than it takes to keep them.
constexpr int batchesPerCommit = 8;

// Bytes of the list's code page as UTF-8: ASCII as it stands, anything else converted into converted.
QByteArrayView utf8Of(QByteArrayView ansi, QByteArray& converted)
{
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return uchar(c) < 0x80; }))
        return ansi;
    converted = fromAnsi(ansi).toUtf8();
    return converted;
}
}

HistoryKeeper::HistoryKeeper(const HistoryOpening& opening, const HistoryRunFacts& facts)
    : m_opening(opening)
    , m_facts(facts)
    , m_opened(m_openedPromise.get_future().share())
    , m_settled(m_settledPromise.get_future().share())
    , m_thread(mostBatchesWaiting)
{
    m_thread.post([this] { open(); });
}

HistoryKeeper::~HistoryKeeper()
{
    m_thread.post([this] {
        try {
            end();
        } catch (const std::exception&) {
            // Nothing is left to tell: the run is over, and what it left pending a later run takes out.
        }
    });
}

void HistoryKeeper::open()
{
    Opened opened;
    try {
        HistoryOpening later = m_opening;
        later.quickCheckLater = true;
        m_history = openHistory(later);
        opened.notes = m_history.notes;
        if (m_history.database) {
            opened.readable = true;
            m_judged = !m_history.heldHistory;
            opened.awaitsQuickCheck = !m_judged;
            beginPendingRun();
            if (m_notRecorded)
                opened.notes << historyNote(m_opening.path,
                    QStringLiteral("kan niet bijgewerkt worden: %1; het bestand wordt er niet in bewaard.")
                        .arg(*m_notRecorded));
        } else {
            m_notRecorded = m_history.unusable;
        }
    } catch (const std::exception& error) {
        failed(errorMessage(error));
    }
    m_openedPromise.set_value(opened);
    if (m_judged)
        settle();
}

void HistoryKeeper::beginPendingRun()
{
    try {
        m_transaction.emplace(*m_history.database, SqliteTransaction::Kind::Immediate);
        m_pending.emplace(*m_history.database, m_facts);
        m_batchesInTransaction = 0;
        // A new history needs no verdict: the run's row is there for the stamp at once.
        if (m_judged)
            commitEvery(1);
    } catch (const SqliteError& error) {
        m_transaction.reset();
        m_pending.reset();
        failed(error.reason());
    }
}

void HistoryKeeper::keep(const std::shared_ptr<const RowBatch>& batch)
{
    m_thread.post([this, batch] {
        // Held whatever happens to it here, until the verdict says which history keeps it.
        if (m_damaged || !m_judged)
            m_held.push_back(batch);
        if (m_damaged || !m_pending || m_notRecorded)
            return;
        inTransaction([&] {
            keepRows(*batch);
            if (m_judged)
                commitEvery(batchesPerCommit);
        });
    });
}

void HistoryKeeper::inTransaction(const std::function<void()>& work)
{
    try {
        if (!m_transaction) {
            m_transaction.emplace(*m_history.database, SqliteTransaction::Kind::Immediate);
            m_batchesInTransaction = 0;
        }
        work();
    } catch (const SqliteError& error) {
        m_transaction.reset();
        failed(error.reason());
    }
}

void HistoryKeeper::keepRows(const RowBatch& batch)
{
    // The memory of each text serves again for the next row.
    QByteArray remittance;
    QByteArray mandateId;
    std::array<QByteArray, 5> converted;
    for (const RowBatch::Row& row : batch.rows()) {
        batch.writtenRemittance(row, remittance);
        batch.mandateId(row, mandateId);
        m_pending->keep({ row.line, utf8Of(batch.text(row, RowText::CustomerNumber), converted[0]), mandateId,
            utf8Of(batch.text(row, RowText::EndToEndId), converted[1]),
            utf8Of(batch.text(row, RowText::Name), converted[2]),
            utf8Of(batch.text(row, RowText::Iban), converted[3]), row.amountCents, row.firstCollection,
            utf8Of(batch.text(row, RowText::Dom80), converted[4]), row.signature, remittance });
    }
}

void HistoryKeeper::commitEvery(int batches)
{
    if (++m_batchesInTransaction < batches)
        return;
    m_transaction->commit();
    m_transaction.reset();
}

void HistoryKeeper::forget()
{
    m_thread.post([this] {
        m_held.clear();
        if (m_damaged || !m_pending || m_notRecorded)
            return;
        inTransaction([this] { m_pending->forgetTransactions(); });
    });
}

void HistoryKeeper::listEnded()
{
    m_thread.post([this] {
        if (!m_judged || !m_history.database)
            return;
        commitOpenTransaction();
        // The list's pages go into the file while the document is written, so that little is left to fold
        // when the run ends.
        sqlite3_wal_checkpoint_v2(
            m_history.database->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    });
}

void HistoryKeeper::commitOpenTransaction()
{
    if (!m_transaction)
        return;
    try {
        m_transaction->commit();
    } catch (const SqliteError& error) {
        failed(error.reason());
    }
    m_transaction.reset();
}

void HistoryKeeper::judged(const QuickCheck& verdict)
{
    m_thread.post([this, verdict] {
        if (verdict.verdict == QuickCheck::Verdict::Damaged) {
            // Nothing of this run reaches the damaged file; the rows wait for the new one.
            m_damaged = true;
            m_damage = verdict.reason;
            m_transaction.reset();
            m_pending.reset();
            m_history.database.reset();
            return;
        }
        m_judged = true;
        m_held.clear();
        if (verdict.verdict == QuickCheck::Verdict::Unjudged) {
            m_transaction.reset();
            m_pending.reset();
            failed(verdict.reason);
        }
        commitOpenTransaction();
        settle();
    });
}

QStringList HistoryKeeper::startAnew()
{
    QStringList notes;
    m_thread.call([&] {
        m_history = ::startAnew(m_opening, m_damage);
        notes = m_history.notes;
        m_damaged = false;
        m_judged = true;
        // What failed in the damaged history does not hold for the new one.
        m_notRecorded.reset();
        if (m_history.database) {
            beginPendingRun();
            for (const std::shared_ptr<const RowBatch>& batch : m_held) {
                if (!m_pending || m_notRecorded)
                    break;
                inTransaction([&] {
                    keepRows(*batch);
                    commitEvery(batchesPerCommit);
                });
            }
        } else {
            m_notRecorded = m_history.unusable;
        }
        m_held.clear();
        commitOpenTransaction();
        settle();
    });
    return notes;
}

void HistoryKeeper::settle()
{
    if (m_settledTold)
        return;
    m_settledTold = true;
    m_settledPromise.set_value({ m_pending && !m_notRecorded });
}

void HistoryKeeper::failed(const QString& reason)
{
    if (!m_notRecorded && !m_recorded)
        m_notRecorded = reason;
}

std::optional<RunStamp> HistoryKeeper::stamp(const TAppSettings& settings, qint64 nowMs)
{
    std::optional<RunStamp> stamp;
    m_thread.callFirst([&] {
        if (!m_judged || !m_pending || m_notRecorded)
            return;
        // Committed first: other runs, which read the stamps under the write lock, see it at once.
        commitOpenTransaction();
        try {
            stamp = takeHistoryStamp(
                *m_history.database, m_pending->creditorId(), m_pending->runId(), settings, nowMs);
        } catch (const SqliteError& error) {
            failed(error.reason());
        }
    });
    return stamp;
}

std::optional<QString> HistoryKeeper::record(const PublishedFile& file)
{
    std::optional<QString> why;
    m_thread.call([&] {
        commitOpenTransaction();
        try {
            if (!m_notRecorded && m_pending) {
                m_pending->record(file);
                m_recorded = true;
            }
        } catch (const SqliteError& error) {
            failed(error.reason());
        }
        why = m_notRecorded;
    });
    return why;
}

void HistoryKeeper::end()
{
    m_transaction.reset();
    if (m_pending && !m_recorded) {
        try {
            m_pending->discard();
        } catch (const SqliteError&) {
            // Left pending, it is taken out by a later run, an hour on.
        }
    }
    m_pending.reset();
    if (m_history.database) {
        // The file holds every record once the run is done, as a copy of it for a backup would; a sound
        // history's last connection removes its log and index as it closes.
        sqlite3_wal_checkpoint_v2(
            m_history.database->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_db_config(m_history.database->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    m_history.database.reset();
    settle();
}
