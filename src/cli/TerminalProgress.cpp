#include "cli/TerminalProgress.h"

#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr qint64 firstShownAfterMs = 500;
constexpr qint64 shownEveryMs = 100;
}

TerminalProgress::TerminalProgress()
    : m_terminal(isatty(STDERR_FILENO) == 1)
{
    m_running.start();
}

TerminalProgress::~TerminalProgress() { erase(); }

void TerminalProgress::report(Stage stage, qint64 done)
{
    if (!m_terminal)
        return;
    const qint64 now = m_running.elapsed();
    if (now < firstShownAfterMs || now - m_shownAt < shownEveryMs)
        return;
    m_shownAt = now;
    std::fprintf(stderr, "\r%s\033[K", progressText(stage, done, QLocale()).toLocal8Bit().constData());
    std::fflush(stderr);
    m_shown = true;
}

void TerminalProgress::erase()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}
