#pragma once

#include "core/common/TaskThread.h"
#include "core/history/HistoryFile.h"
#include "core/history/MandateChecks.h"
#include "core/history/PendingRun.h"
#include "core/history/RowBatch.h"
#include "core/import/ListHistory.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class Clock;
struct TAppSettings;

// Where a run's history is and what it may not be.
struct HistoryPlace
{
    QString historyFile;
    QString workbookPath;
    QString outputPath; // empty for a check
    QString settingsFile;
};

// The collection history as one run uses it, on a thread of its own so that the import does not wait for it:
// opened (and judged) as the run begins; each row of the list looked up, and for a run that writes a file
// kept, as the list is read; the stamp of the document taken under its write lock; the published file
// recorded. A run that does not record its file takes what it kept out again.
//
// A history that cannot be used, or no longer written, leaves the run to go on without it: the findings'
// notes say so, and record() says why the file is not recorded.
class HistorySession final : public ListHistory
{
public:
    enum class Purpose { Check, Generate };

    // today names a damaged history moved aside.
    HistorySession(const HistoryPlace& place, const HistoryRunFacts& facts, Purpose purpose, QDate today);
    ~HistorySession() override;

    void rowChecked(qint32 row, const DebtorRecord& record, const TransactionValues& written,
        qint64 amountCents, const MandateUse& mandate) override;
    void restarted() override;
    HistoryFindings findings() override;

    // The stamp of the run's document, from one reading of clock: later than every stamp the history holds
    // of the creditor and past every MsgId it holds, taken under the history's write lock. Where the history
    // cannot be written, the clock's alone, under the settings file's lock, held until the clock has passed
    // that millisecond: two runs of one settings file never take the same.
    RunStamp takeStamp(const TAppSettings& settings, const Clock& clock);
    // Records the published file; none when it is recorded, else why not.
    std::optional<QString> record(const PublishedFile& file);

private:
    // On the thread.
    void open(QDate today);
    void checkBatch(const RowBatch& batch);
    void checkRows(const RowBatch& batch);
    void keepRows(const RowBatch& batch);
    void stopRecording(const QString& reason);
    void stopLookups(const QString& reason);
    // Folds the write-ahead log into the file, as far as other runs reading it allow.
    void foldLog(int mode);
    void end();
    // Runs work on the thread, and tells what it throws as a note, instead of ending the program.
    void guarded(const std::function<void()>& work);

    const HistoryPlace m_place;
    const HistoryRunFacts m_facts;
    const Purpose m_purpose;

    // The thread's own.
    OpenedHistory m_history;
    std::optional<PendingRun> m_pending;
    std::optional<MandateChecks> m_checks;
    std::optional<QString> m_notRecorded; // why not, once recording has stopped
    bool m_recorded = false;
    HistoryFindings m_found;

    // The caller's.
    std::shared_ptr<RowBatch> m_batch;

    // Last: it ends first, running what was given to it, while the members above are still there.
    TaskThread m_thread;
};
