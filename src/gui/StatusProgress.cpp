#include "gui/StatusProgress.h"

#include "core/import/DebtorTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>

namespace {
constexpr qint64 shownEveryMs = 100;
}

StatusProgress::StatusProgress(QLabel& panel, DebtorTable& table, qint64 firstShownAfterMs)
    : m_panel(panel)
    , m_table(table)
    , m_firstShownAfterMs(firstShownAfterMs)
{
    m_running.start();
}

StatusProgress::~StatusProgress() { m_panel.clear(); }

void StatusProgress::report(Stage stage, qint64 done)
{
    const qint64 now = m_running.elapsed();
    if (now < m_firstShownAfterMs || (m_shownAt >= 0 && now - m_shownAt < shownEveryMs))
        return;
    m_shownAt = now;
    m_panel.setText(progressText(stage, done, QLocale()));
    m_table.announce();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
