#pragma once

#include <QString>

struct CliOptions;

// --history and --history-remove on the history of the settings file: the exit status, 0 when the files were
// listed or the file was taken out, 1 otherwise.
int runHistoryCommand(const CliOptions& options, const QString& historyFile);
