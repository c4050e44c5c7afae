#pragma once

#ifdef _WIN32
// psapi.h needs the types windows.h declares.
#include <windows.h>

#include <psapi.h>

// The most memory this process has held so far, in KiB.
inline long peakResidentKiB()
{
    PROCESS_MEMORY_COUNTERS memory {};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return long(memory.PeakWorkingSetSize / 1024);
}
#else
#include <sys/resource.h>

// The most memory this process has held so far, in KiB.
inline long peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
#endif
