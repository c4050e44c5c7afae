#pragma once

#include "core/common/Progress.h"

// A one-line count on standard error, rewritten in place a few times a second and erased at the end, when
// standard error is a terminal; nothing otherwise, so that scripts and logs see no progress lines.
class TerminalProgress : public Progress
{
public:
    TerminalProgress();
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void report(Stage stage, qint64 done) override;
    // Erases the line, before the run's own output is printed.
    void erase();

private:
    bool m_terminal = false;
    bool m_shown = false;
    ProgressPace m_pace;
};
