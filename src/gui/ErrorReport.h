#pragma once

#include "core/common/GeneralErrorReport.h"
#include "core/common/Prompts.h"

#include <QString>
#include <exception>

// Shows an error that ended a command as an error box.
void showErrorReport(Prompts& prompts, const QString& message);

// Runs one command of a window. Whatever the core throws ends the command and is reported; nothing is
// rolled back, and no exception crosses the event loop.
template <typename Command> void runCommand(Prompts& prompts, Command&& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        showErrorReport(prompts, errorMessage(error));
    }
}
