#include "cli/CliConsole.h"

#include "cli/TerminalProgress.h"
#include "core/platform/Console.h"

void printLine(std::FILE* stream, const QString& text) { writeText(stream, text + u'\n'); }

CliPrompts::CliPrompts(bool answerYes, TerminalProgress& progress)
    : m_answerYes(answerYes)
    , m_progress(progress)
{
}

void CliPrompts::errorBox(const QString& text)
{
    m_progress.erase();
    printLine(stderr, text);
}

void CliPrompts::informationBox(const QString& text)
{
    m_progress.erase();
    printLine(stdout, text);
}

bool CliPrompts::confirm(const QString& text)
{
    m_progress.erase();
    printLine(stdout, text + (m_answerYes ? QStringLiteral(" Ja") : QStringLiteral(" Nee")));
    return m_answerYes;
}

void CliLog::clear() { m_lines.clear(); }

void CliLog::append(const QString& line) { m_lines.append(line); }

void CliLog::print() const
{
    for (const QString& line : m_lines)
        printLine(stdout, line);
}
