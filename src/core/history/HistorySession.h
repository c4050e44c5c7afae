#pragma once

#include "core/document/DocumentAssembly.h"
#include "core/history/HistoryChecker.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryKeeper.h"
#include "core/history/PendingRun.h"
#include "core/history/RowBatch.h"
#include "core/import/ListHistory.h"

#include <QDate>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <thread>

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

// The collection history as one run uses it, beside the import so that the import does not wait for it: a
// lane that looks the list's mandates up as the rows come (HistoryChecker), a lane that keeps them in the
// history for a run that writes a file (HistoryKeeper), and a thread that has PRAGMA quick_check judge a
// history found, which the lanes' work waits for before it counts. The stamp of the document is taken under
// the history's write lock and the published file recorded; a run that does not record its file takes what
// it kept out again.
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
    void sendBatch();

    const HistoryPlace m_place;
    std::unique_ptr<HistoryKeeper> m_keeper; // for a run that writes a file
    std::unique_ptr<HistoryChecker> m_checker;
    std::promise<QuickCheck> m_verdictPromise;
    std::shared_future<QuickCheck> m_verdict;
    std::thread m_judge;
    std::shared_ptr<RowBatch> m_batch; // being filled
};
