#include "cli/TerminalProgress.h"

#include <QLocale>

#include <cstdio>
#include <unistd.h>

TerminalProgress::TerminalProgress()
    : m_terminal(isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress() { erase(); }

void TerminalProgress::report(Stage stage, qint64 done)
{
    if (!m_terminal)
        return;
    if (!m_pace.due())
        return;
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
