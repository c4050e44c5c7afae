#pragma once

#include <QElapsedTimer>
#include <QString>

class QLocale;

// How far a long run has come, for a status bar or a terminal line: reading a workbook counts the shared
// texts its rows wait for and the sheet's rows it has read whole, the import the rows it has checked, the
// assembly the transactions it has written. Called often; a receiver shows what it wants to.
class Progress
{
public:
    enum class Stage { TextsOpened, SheetRowsOpened, RowsRead, TransactionsWritten };

    virtual ~Progress() = default;
    virtual void report(Stage stage, qint64 done) = 0;
};

// When a receiver shows the next report: not before the run has taken firstShownAfterMs (a short run shows
// nothing at all), then a few times a second.
class ProgressPace
{
public:
    explicit ProgressPace(qint64 firstShownAfterMs = 500);
    bool due();

private:
    qint64 m_firstShownAfterMs;
    QElapsedTimer m_running;
    qint64 m_shownAt = -1; // never
};

// The line that tells the user how far the run is, the count written as the locale writes numbers.
QString progressText(Progress::Stage stage, qint64 done, const QLocale& locale);
