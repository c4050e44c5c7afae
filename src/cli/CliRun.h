#pragma once

struct CliOptions;

// Runs the generate command (or, with --check, the import alone) as the options ask; gives the exit status:
// 0 when the file was written (with --check: when the list has no errors), 1 otherwise.
int runCli(const CliOptions& options);
