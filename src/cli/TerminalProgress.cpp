#include "cli/TerminalProgress.h"

#include "core/platform/Console.h"

#include <QLocale>

TerminalProgress::TerminalProgress()
    : m_terminal(isTerminal(stderr))
{
}

TerminalProgress::~TerminalProgress() { erase(); }

void TerminalProgress::report(Stage stage, qint64 done)
{
    if (!m_terminal)
        return;
    if (!m_pace.due())
        return;
    writeText(stderr, u'\r' + progressText(stage, done, QLocale()) + QStringLiteral("\033[K"));
    m_shown = true;
}

void TerminalProgress::erase()
{
    if (!m_shown)
        return;
    writeText(stderr, QStringLiteral("\r\033[K"));
    m_shown = false;
}
