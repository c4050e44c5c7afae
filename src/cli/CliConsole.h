#pragma once

#include "core/common/AnalysisLog.h"
#include "core/common/Prompts.h"

class TerminalProgress;

#include <QStringList>
#include <cstdio>

// One line of text on stdout or stderr, as the console shows it.
void printLine(std::FILE* stream, const QString& text);

// Boxes become lines: errors on stderr, information on stdout. A confirmation is answered from the
// command line and printed with its answer. A progress line on the terminal is erased first.
class CliPrompts : public Prompts
{
public:
    CliPrompts(bool answerYes, TerminalProgress& progress);

    void errorBox(const QString& text) override;
    void informationBox(const QString& text) override;
    bool confirm(const QString& text) override;

private:
    bool m_answerYes;
    TerminalProgress& m_progress;
};

// Keeps the analysis log until the run ends, then prints it on stdout.
class CliLog : public AnalysisLog
{
public:
    void clear() override;
    void append(const QString& line) override;
    void print() const;

private:
    QStringList m_lines;
};
