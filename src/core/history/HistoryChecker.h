#pragma once

#include "core/common/TaskThread.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryKeeper.h"
#include "core/history/MandateChecks.h"
#include "core/history/RowBatch.h"
#include "core/import/ListHistory.h"

#include <future>
#include <memory>
#include <optional>
#include <vector>

// The checking lane of a run's history (HistorySession): on a thread and a connection of its own it looks
// the list's mandates up as the rows come (MandateChecks), and gives the findings once the list is read. What
// it reads before PRAGMA quick_check has judged the history counts only once it is found sound; found
// damaged, the rows are checked again without a history.
class HistoryChecker
{
public:
    // For a run that records, the history the keeper opens, once it has; for a check (no keeper), the history
    // opened here, read as it is.
    HistoryChecker(const HistoryOpening& opening, const HistoryRunFacts& facts,
        std::optional<std::shared_future<HistoryKeeper::Opened>> keeperOpened);
    ~HistoryChecker();

    void check(const std::shared_ptr<const RowBatch>& batch);
    // The list is read again from its first row.
    void forget();
    // The quick check's verdict, from the thread that made it.
    void judged(const QuickCheck& verdict);
    // Returns once the verdict given is taken: after one of damage, the history's connection is closed and
    // the rows are checked without it.
    void waitForVerdict();
    HistoryFindings finish();

private:
    // On the thread.
    void open(const std::optional<std::shared_future<HistoryKeeper::Opened>>& keeperOpened);
    void checkRows(const RowBatch& batch);
    void stopLookups(const QString& reason);

    const HistoryOpening m_opening;
    const HistoryRunFacts m_facts;

    // The thread's own.
    std::unique_ptr<SqliteDatabase> m_database;
    std::optional<MandateChecks> m_checks;
    bool m_judged = true; // until a history found is judged
    std::vector<std::shared_ptr<const RowBatch>> m_held; // the rows checked before the verdict
    HistoryFindings m_found;

    // Last: it ends first, running what was given to it, while the members above are still there.
    TaskThread m_thread;
};
