/*
 * Gathers the checked rows into batches and hands each full one to the checker and, for a run that
 * writes a file, to the keeper as well. Meanwhile a thread of its own judges the history found and
 * tells both lanes. findings() sends the last rows and waits for that verdict; takeStamp() and
 * record() come after it and need the keeper.
 */
#include "core/history/HistorySession.h"

#include "core/common/Clock.h"
#include "core/platform/UpdateLock.h"

#include <chrono>
#include <cmath>

HistorySession::HistorySession(
    const HistoryPlace& place, const HistoryRunFacts& facts, Purpose purpose, QDate today)
    : m_place(place)
    , m_verdict(m_verdictPromise.get_future().share())
    , m_batch(std::make_shared<RowBatch>())
{
    const HistoryOpening opening { place.historyFile, purpose == Purpose::Generate,
        { place.workbookPath, place.outputPath, place.settingsFile }, today };
    if (purpose == Purpose::Check) {
        // The check's lane judges the history itself before it reads it.
        m_checker = std::make_unique<HistoryChecker>(opening, facts, std::nullopt);
        // Set at once, so that findings() neither waits nor reaches startAnew(), for which a check
        // has no keeper.
        m_verdictPromise.set_value({ QuickCheck::Verdict::Sound, {} });
        return;
    }
    m_keeper = std::make_unique<HistoryKeeper>(opening, facts);
    m_checker = std::make_unique<HistoryChecker>(opening, facts, m_keeper->opened());
    // Started last, since the thread uses both lanes through their pointers.
    m_judge = std::thread([this] {
        if (!m_keeper->opened().get().awaitsQuickCheck) {
            m_verdictPromise.set_value({ QuickCheck::Verdict::Sound, {} });
            return;
        }
        const QuickCheck verdict = quickCheck(m_place.historyFile);
        m_checker->judged(verdict);
        m_keeper->judged(verdict);
        // Given only after both lanes have heard it: findings() wakes on this and may call
        // startAnew() straight away.
        m_verdictPromise.set_value(verdict);
    });
}

HistorySession::~HistorySession()
{
    // The thread still uses both lanes, so it must end before they do; a std::thread destroyed
    // while joinable would also terminate the program.
    if (m_judge.joinable())
        m_judge.join();
    m_checker.reset();
    m_keeper.reset();
}

void HistorySession::rowChecked(qint32 row, const DebtorRecord& record, const TransactionValues& written,
    qint64 amountCents, const MandateUse& mandate)
{
    m_batch->add(row, record, written, amountCents, mandate);
    if (m_batch->isFull())
        sendBatch();
}

void HistorySession::sendBatch()
{
    if (m_batch->isEmpty())
        return;
    const std::shared_ptr<const RowBatch> batch = std::move(m_batch);
    // Both lanes now share the old batch as const, and the move left m_batch null, so a new one is
    // needed before the next row.
    m_batch = std::make_shared<RowBatch>();
    m_checker->check(batch);
    if (m_keeper)
        m_keeper->keep(batch);
}

void HistorySession::restarted()
{
    m_batch = std::make_shared<RowBatch>();
    m_checker->forget();
    if (m_keeper)
        m_keeper->forget();
}

HistoryFindings HistorySession::findings()
{
    // The last batch is seldom full, and has to reach the keeper before listEnded().
    sendBatch();
    QStringList notes;
    if (m_keeper) {
        m_keeper->listEnded();
        notes = m_keeper->opened().get().notes;
    }
    if (m_verdict.get().verdict == QuickCheck::Verdict::Damaged) {
        // The checker must be done with the damaged file before the keeper moves it aside.
        m_checker->waitForVerdict();
        notes << m_keeper->startAnew();
    }
    HistoryFindings found = m_checker->finish();
    found.notes = notes + found.notes;
    return found;
}

RunStamp HistorySession::takeStamp(const TAppSettings& settings, const Clock& clock)
{
    const UpdateLock lock(m_place.settingsFile);
    const double now = clock.now();
    // Waits until the history is judged. The clock counts in days, so a reading of 0.25 is passed
    // on as 21,600,000 milliseconds.
    if (m_keeper->settled().get().keeps) {
        if (const std::optional<RunStamp> stamp
            = m_keeper->stamp(settings, std::llround(now * 86'400'000.0))) {
            return *stamp;
        }
    }
    // Without a record of stamps, the next run under this lock reads a later millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return runStampAt(settings, now);
}

std::optional<QString> HistorySession::record(const PublishedFile& file) { return m_keeper->record(file); }
