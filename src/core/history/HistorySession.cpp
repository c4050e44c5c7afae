#include "core/history/HistorySession.h"

#include "core/common/AnsiCodePage.h"
#include "core/common/Clock.h"
#include "core/common/DayNumber.h"
#include "core/common/GeneralErrorReport.h"
#include "core/document/TransactionValues.h"
#include "core/import/MandateLapse.h"
#include "core/platform/UpdateLock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sqlite3.h>
#include <thread>

namespace {
// Batches waiting for the thread, at most: a few megabytes, while the history is judged as the list is read.
constexpr size_t mostBatchesWaiting = 64;

// Bytes of the list's code page in UTF-8; ASCII as it is.
QByteArray utf8Of(QByteArrayView ansi)
{
    const bool ascii = std::all_of(ansi.begin(), ansi.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? ansi.toByteArray() : fromAnsi(ansi).toUtf8();
}

QByteArray mandateIdOf(QByteArrayView endToEndId)
{
    return endToEndId.isEmpty() ? QByteArray() : QByteArray("Mndt-").append(endToEndId);
}
}

HistorySession::HistorySession(
    const HistoryPlace& place, const HistoryRunFacts& facts, Purpose purpose, QDate today)
    : m_place(place)
    , m_facts(facts)
    , m_purpose(purpose)
    , m_batch(std::make_shared<RowBatch>())
    , m_thread(mostBatchesWaiting)
{
    m_thread.post([this, today] { guarded([&] { open(today); }); });
}

HistorySession::~HistorySession()
{
    m_thread.post([this] {
        try {
            end();
        } catch (const std::exception&) {
            // Nothing is left to tell: the run is over, and what it left pending a later run takes out.
        }
    });
}

void HistorySession::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const SqliteError& error) {
        stopLookups(error.reason());
        stopRecording(error.reason());
    } catch (const std::exception& error) {
        stopLookups(errorMessage(error));
        stopRecording(errorMessage(error));
    }
}

void HistorySession::open(QDate today)
{
    // Until the history is read, the checks go by the signatures alone.
    m_checks.emplace(nullptr, std::nullopt, m_facts.collectionDate);
    const bool records = m_purpose == Purpose::Generate;
    m_history = openHistory({ m_place.historyFile, records,
        { m_place.workbookPath, m_place.outputPath, m_place.settingsFile }, today });
    m_found.notes << m_history.notes;
    SqliteDatabase* database = m_history.database.get();
    if (!database) {
        if (records)
            m_notRecorded = m_history.unusable;
        return;
    }
    std::optional<qint64> creditorId;
    if (records) {
        try {
            m_pending.emplace(*database, m_facts);
            creditorId = m_pending->creditorId();
        } catch (const SqliteError& error) {
            stopRecording(error.reason());
        }
    }
    try {
        if (!creditorId) {
            SqliteStatement creditor = database->prepare("SELECT id FROM creditors WHERE identifier = ?1");
            if (creditor.bind(1, m_facts.creditorIdentifier).step())
                creditorId = creditor.integer(0);
        }
        m_checks.emplace(database, creditorId, m_facts.collectionDate);
    } catch (const SqliteError& error) {
        stopLookups(error.reason());
    }
}

void HistorySession::stopRecording(const QString& reason)
{
    if (m_purpose != Purpose::Generate || m_notRecorded || m_recorded)
        return;
    m_notRecorded = reason;
    m_found.notes << historyNote(m_place.historyFile,
        QStringLiteral("kan niet bijgewerkt worden: %1; het bestand wordt er niet in bewaard.").arg(reason));
}

void HistorySession::stopLookups(const QString& reason)
{
    if (!m_checks->looksUp())
        return;
    m_checks.emplace(nullptr, std::nullopt, m_facts.collectionDate);
    m_found.notes << historyNote(m_place.historyFile,
        QStringLiteral("kan niet gelezen worden: %1; deze lijst werd er niet volledig mee vergeleken.")
            .arg(reason));
}

void HistorySession::rowChecked(qint32 row, const DebtorRecord& record, const TransactionValues& written,
    qint64 amountCents, const MandateUse& mandate)
{
    m_batch->add(row, record, written, amountCents, mandate);
    if (!m_batch->isFull())
        return;
    m_thread.post([this, batch = std::move(m_batch)] { guarded([&] { checkBatch(*batch); }); });
    m_batch = std::make_shared<RowBatch>();
}

void HistorySession::restarted()
{
    m_batch = std::make_shared<RowBatch>();
    m_thread.post([this] {
        guarded([&] {
            m_found.rowWarnings.clear();
            m_checks->forgetRows();
            if (m_pending && !m_notRecorded)
                m_pending->forgetTransactions();
        });
    });
}

HistoryFindings HistorySession::findings()
{
    HistoryFindings found;
    m_thread.call([&] {
        guarded([&] {
            if (!m_batch->isEmpty())
                checkBatch(*m_batch);
            m_found.collectedBefore = m_checks->collectedBefore();
        });
        found = std::move(m_found);
        m_found = {};
    });
    m_batch = std::make_shared<RowBatch>();
    return found;
}

void HistorySession::checkBatch(const RowBatch& batch)
{
    SqliteDatabase* database = m_history.database.get();
    if (!database) {
        checkRows(batch);
        return;
    }
    const bool keeps = m_pending && !m_notRecorded;
    std::optional<SqliteTransaction> transaction;
    if (keeps) {
        try {
            transaction.emplace(*database, SqliteTransaction::Kind::Immediate);
        } catch (const SqliteError& error) {
            stopRecording(error.reason());
        }
    }
    if (!transaction)
        transaction.emplace(*database, SqliteTransaction::Kind::Read);
    checkRows(batch);
    if (!keeps || m_notRecorded)
        return;
    try {
        keepRows(batch);
        transaction->commit();
    } catch (const SqliteError& error) {
        stopRecording(error.reason());
    }
}

void HistorySession::checkRows(const RowBatch& batch)
{
    QByteArray remittance;
    for (const RowBatch::Row& row : batch.rows()) {
        readWrittenFreeText(batch.text(row, RowText::Remittance), Debtor::BetaalRef, remittance);
        const MandateUse use { row.firstCollection, row.migrated, row.signature, QDate() };
        const QByteArray mandateId = mandateIdOf(batch.text(row, RowText::EndToEndId));
        try {
            m_checks->check(row.line, mandateId, row.amountCents, remittance, use, m_found.rowWarnings);
        } catch (const SqliteError& error) {
            stopLookups(error.reason());
            m_checks->check(row.line, mandateId, row.amountCents, remittance, use, m_found.rowWarnings);
        }
    }
}

void HistorySession::keepRows(const RowBatch& batch)
{
    QByteArray remittance;
    for (const RowBatch::Row& row : batch.rows()) {
        readWrittenFreeText(batch.text(row, RowText::Remittance), Debtor::BetaalRef, remittance);
        const QByteArrayView endToEndId = batch.text(row, RowText::EndToEndId);
        m_pending->keep({ row.line, utf8Of(batch.text(row, RowText::CustomerNumber)), mandateIdOf(endToEndId),
            utf8Of(endToEndId), utf8Of(batch.text(row, RowText::Name)),
            utf8Of(batch.text(row, RowText::Iban)), row.amountCents, row.firstCollection,
            utf8Of(batch.text(row, RowText::Dom80)), row.signature, remittance });
    }
}

RunStamp HistorySession::takeStamp(const TAppSettings& settings, const Clock& clock)
{
    const UpdateLock lock(m_place.settingsFile);
    const double now = clock.now();
    std::optional<RunStamp> stamp;
    m_thread.call([&] {
        if (!m_pending || m_notRecorded)
            return;
        try {
            stamp = m_pending->stamp(settings, std::llround(now * 86'400'000.0));
        } catch (const SqliteError& error) {
            stopRecording(error.reason());
        }
    });
    if (stamp) {
        // The list's pages go into the file while the document is written; another run reading the history
        // only keeps some of them waiting for the next time.
        m_thread.post([this] { foldLog(SQLITE_CHECKPOINT_PASSIVE); });
        return *stamp;
    }
    // Without a record of stamps, the next run under this lock reads a later millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return runStampAt(settings, now);
}

std::optional<QString> HistorySession::record(const PublishedFile& file)
{
    std::optional<QString> why;
    m_thread.call([&] {
        if (!m_notRecorded) {
            try {
                m_pending->record(file);
                m_recorded = true;
            } catch (const SqliteError& error) {
                stopRecording(error.reason());
            }
        }
        why = m_notRecorded;
    });
    return why;
}

void HistorySession::foldLog(int mode)
{
    if (m_history.database)
        sqlite3_wal_checkpoint_v2(m_history.database->handle(), nullptr, mode, nullptr, nullptr);
}

void HistorySession::end()
{
    m_checks.reset();
    if (m_pending && !m_recorded) {
        try {
            m_pending->discard();
        } catch (const SqliteError&) {
            // Left pending, it is taken out by a later run, an hour on.
        }
    }
    m_pending.reset();
    // The file holds every record once the run is done, as a copy of it for a backup would; a sound
    // history's last connection removes its log and index as it closes.
    if (m_history.database) {
        foldLog(SQLITE_CHECKPOINT_PASSIVE);
        sqlite3_db_config(m_history.database->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    m_history.database.reset();
}
