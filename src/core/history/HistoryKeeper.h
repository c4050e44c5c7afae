#pragma once

#include "core/common/TaskThread.h"
#include "core/history/HistoryFile.h"
#include "core/history/PendingRun.h"
#include "core/history/RowBatch.h"

#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

// The keeping lane of a run's history (HistorySession): on a thread and a connection of its own it opens the
// history, keeps the run's list in it as the rows come, and records the published file. Until PRAGMA
// quick_check has judged a history it found, what it keeps stays in one transaction it can take back, and it
// holds on to the rows: a history found damaged is never written, but moved aside and started anew with them.
class HistoryKeeper
{
public:
    // What the opening gave.
    struct Opened
    {
        bool readable = false; // a history the other lanes may read
        bool awaitsQuickCheck = false;
        QStringList notes;
    };
    // Whether the run's row is there for the stamp (committed), once the history is judged.
    struct Settled
    {
        bool keeps = false;
    };

    HistoryKeeper(const HistoryOpening& opening, const HistoryRunFacts& facts);
    ~HistoryKeeper();

    std::shared_future<Opened> opened() const { return m_opened; }
    // Set once the history is judged (or begun anew).
    std::shared_future<Settled> settled() const { return m_settled; }

    void keep(const std::shared_ptr<const RowBatch>& batch);
    // The list is read again from its first row.
    void forget();
    // The list is read: what is kept is committed, so that no other run waits for the write lock.
    void listEnded();
    // The quick check's verdict, from the thread that made it.
    void judged(const QuickCheck& verdict);
    // After a verdict of damage, with every other connection to the file closed: moves it aside, starts a
    // new history and keeps the list there. The notes of that.
    QStringList startAnew();
    // The stamp of the run's document (takeHistoryStamp), taken as soon as the batch at work is kept; none
    // where the run cannot be recorded, or the stamp cannot be taken.
    std::optional<RunStamp> stamp(const TAppSettings& settings, qint64 nowMs);
    // Records the published file; none when it is recorded, else why not.
    std::optional<QString> record(const PublishedFile& file);

private:
    // On the thread.
    void open();
    void keepRows(const RowBatch& batch);
    // Work in the open transaction, begun when none is; a failure takes it back and ends the keeping.
    void inTransaction(const std::function<void()>& work);
    void beginPendingRun();
    void settle();
    void commitEvery(int batches);
    void commitOpenTransaction();
    void failed(const QString& reason);
    void end();

    const HistoryOpening m_opening;
    const HistoryRunFacts m_facts;
    std::promise<Opened> m_openedPromise;
    std::shared_future<Opened> m_opened;
    std::promise<Settled> m_settledPromise;
    std::shared_future<Settled> m_settled;

    // The thread's own.
    OpenedHistory m_history;
    std::optional<PendingRun> m_pending;
    std::optional<SqliteTransaction> m_transaction; // until the verdict, and then for some batches at a time
    int m_batchesInTransaction = 0;
    bool m_judged = true; // until a history found is judged
    bool m_damaged = false;
    QString m_damage; // what the quick check found
    bool m_settledTold = false;
    std::vector<std::shared_ptr<const RowBatch>> m_held; // the rows kept before the verdict
    std::optional<QString> m_notRecorded;
    bool m_recorded = false;

    // Last: it ends first, running what was given to it, while the members above are still there.
    TaskThread m_thread;
};
