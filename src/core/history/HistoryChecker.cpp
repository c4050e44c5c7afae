/*
 * Checks the rows of a list on one worker thread. The public methods hand it their work, which
 * runs in the order given, so the members it uses need no lock. The constructor posts the opening
 * first, so m_checks exists before any batch arrives. Batches checked ahead of the verdict are
 * also held, for judged to replay them when the history proves damaged.
 */
#include "core/history/HistoryChecker.h"

#include "core/common/GeneralErrorReport.h"
#include "core/import/MandateLapse.h"

#include <sqlite3.h>

namespace {
// Batches waiting for the thread, at most: a few megabytes.
constexpr size_t mostBatchesWaiting = 64;
}

HistoryChecker::HistoryChecker(const HistoryOpening& opening, const HistoryRunFacts& facts,
    std::optional<std::shared_future<HistoryKeeper::Opened>> keeperOpened)
    : m_opening(opening)
    , m_facts(facts)
    , m_thread(mostBatchesWaiting)
{
    m_thread.post([this, keeperOpened] { open(keeperOpened); });
}

HistoryChecker::~HistoryChecker()
{
    // Both are released on the thread that used them, the checks before the connection they look
    // things up through.
    m_thread.post([this] {
        m_checks.reset();
        m_database.reset();
    });
}

void HistoryChecker::open(const std::optional<std::shared_future<HistoryKeeper::Opened>>& keeperOpened)
{
    // Until the history is read, the checks go by the signatures alone.
    m_checks.emplace(nullptr, std::nullopt, m_facts.collectionDate);
    try {
        if (keeperOpened) {
            // Blocks this thread until the keeper has opened the file, so the connection below
            // finds the tables ready.
            const HistoryKeeper::Opened opened = keeperOpened->get();
            if (!opened.readable)
                return;
            // A history that held data before makes this false, and check then starts holding
            // batches; a newly made one stays judged.
            m_judged = !opened.awaitsQuickCheck;
            m_database = connectToHistory(m_opening.path);
        } else {
            OpenedHistory history = openHistory(m_opening);
            m_found.notes << history.notes;
            m_database = std::move(history.database);
            // A check of a list whose history file does not exist ends here without a note.
            if (!m_database)
                return;
        }
        std::optional<qint64> creditorId;
        SqliteStatement creditor = m_database->prepare("SELECT id FROM creditors WHERE identifier = ?1");
        if (creditor.bind(1, m_facts.creditorIdentifier).step())
            creditorId = creditor.integer(0);
        // A statement left in mid-step would keep its read transaction open.
        creditor.reset();
        m_checks.emplace(m_database.get(), creditorId, m_facts.collectionDate);
    } catch (const SqliteError& error) {
        stopLookups(error.reason());
    } catch (const std::exception& error) {
        stopLookups(errorMessage(error));
    }
}

void HistoryChecker::stopLookups(const QString& reason)
{
    m_checks.emplace(nullptr, std::nullopt, m_facts.collectionDate);
    m_found.notes << historyNote(m_opening.path,
        QStringLiteral("kan niet gelezen worden: %1; deze lijst werd er niet volledig mee vergeleken.")
            .arg(reason));
}

void HistoryChecker::check(const std::shared_ptr<const RowBatch>& batch)
{
    m_thread.post([this, batch] {
        if (!m_judged)
            m_held.push_back(batch);
        checkRows(*batch);
    });
}

void HistoryChecker::checkRows(const RowBatch& batch)
{
    try {
        // One reading of the history for the batch.
        std::optional<SqliteTransaction> reading;
        if (m_checks->looksUp())
            reading.emplace(*m_database, SqliteTransaction::Kind::Read);
        // The memory of each text serves again for the next row.
        QByteArray remittance;
        QByteArray mandateId;
        for (const RowBatch::Row& row : batch.rows()) {
            batch.writtenRemittance(row, remittance);
            batch.mandateId(row, mandateId);
            const MandateUse use { row.firstCollection, row.migrated, row.signature, QDate() };
            try {
                m_checks->check(row.line, mandateId, row.amountCents, remittance, use, m_found.rowWarnings);
            } catch (const SqliteError& error) {
                // The transaction ends before the checks are replaced. The same row is then
                // checked again without the history, and the rest of the batch follows likewise.
                reading.reset();
                stopLookups(error.reason());
                m_checks->check(row.line, mandateId, row.amountCents, remittance, use, m_found.rowWarnings);
            }
        }
    } catch (const SqliteError& error) {
        stopLookups(error.reason());
    }
}

void HistoryChecker::forget()
{
    // The notes stay, as they concern the history and not the rows.
    m_thread.post([this] {
        m_held.clear();
        m_found.rowWarnings.clear();
        m_checks->forgetRows();
    });
}

void HistoryChecker::judged(const QuickCheck& verdict)
{
    m_thread.post([this, verdict] {
        m_judged = true;
        // Only Damaged discards the findings; Unjudged keeps them just as Sound does.
        if (verdict.verdict != QuickCheck::Verdict::Damaged) {
            m_held.clear();
            return;
        }
        // What the damaged history gave counts for nothing; its connection is closed, for it to be moved, and
        // the rows so far and from now on are checked without it.
        m_found = {};
        m_database.reset();
        m_checks.emplace(nullptr, std::nullopt, m_facts.collectionDate);
        for (const std::shared_ptr<const RowBatch>& batch : m_held)
            checkRows(*batch);
        m_held.clear();
    });
}

void HistoryChecker::waitForVerdict()
{
    // An empty task suffices: it runs after the work posted earlier, so judged must be called
    // before this.
    m_thread.call([] {});
}

HistoryFindings HistoryChecker::finish()
{
    HistoryFindings found;
    m_thread.call([&] {
        // Asked for only here, after the posted batches have been checked.
        m_found.collectedBefore = m_checks->collectedBefore();
        found = std::move(m_found);
        m_found = {};
    });
    return found;
}
