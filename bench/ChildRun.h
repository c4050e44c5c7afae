#pragma once

#include <optional>
#include <string>
#include <vector>

// What one child process cost: CPU (user + system) and wall time in seconds, peak resident memory in MiB.
struct ChildCost
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double peakMiB = 0;
    int exitStatus = -1;
};

// Runs the program with its arguments, its standard output discarded, and waits for it; with processor, held
// to that one processor, all its threads with it.
ChildCost runChild(const std::vector<std::string>& command, std::optional<int> processor = {});

// The processors this process may run on.
std::vector<int> allowedProcessors();
