#pragma once

#include "core/common/Progress.h"

#include <QElapsedTimer>

class DebtorTable;
class QLabel;

// Shows a run's progress in a status-bar panel once it has taken half a second, a few times a second: the
// grid is told of the rows read so far and the window repaints. Input stays queued until the run ends, so
// that clicks during the run have no effect on it.
class StatusProgress : public Progress
{
public:
    StatusProgress(QLabel& panel, DebtorTable& table);
    ~StatusProgress() override;
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;

    void report(Stage stage, qint64 done) override;

private:
    QLabel& m_panel;
    DebtorTable& m_table;
    QElapsedTimer m_running;
    qint64 m_shownAt = 0;
};
