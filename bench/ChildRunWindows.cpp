/*
 * Runs a child process to its end and reads its cost from the process handle, which stays valid
 * for queries after the process has ended. The arguments become one quoted command line, the child
 * is created suspended so that its processor can be set, and only then is it resumed and waited
 * for. If it cannot be created, the cost goes back with its defaults, exitStatus -1 among them.
 */
#include "ChildRun.h"

#include <QString>

#include <chrono>
// psapi.h needs the types windows.h declares.
#include <windows.h>

#include <psapi.h>

namespace {

// A FILETIME counts units of 100 ns in two 32-bit halves: 25,000,000 units are 2.5 s.
double seconds(const FILETIME& time)
{
    return double((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
}

// The command line as the C runtime splits it again: each part quoted, its quotes and the backslashes
// before them escaped.
std::wstring commandLine(const std::vector<std::string>& command)
{
    std::wstring line;
    for (const std::string& part : command) {
        if (!line.empty())
            line += L' ';
        line += L'"';
        int backslashes = 0;
        for (const wchar_t c : QString::fromStdString(part).toStdWString()) {
            if (c == L'\\') {
                ++backslashes;
            } else {
                // Backslashes are held back until the next character shows what they mean. Before
                // a quote they are doubled and one more escapes the quote, so one becomes three;
                // before anything else they stay as they were.
                line.append(size_t(c == L'"' ? backslashes * 2 + 1 : backslashes), L'\\');
                backslashes = 0;
            }
            if (c != L'\\')
                line += c;
        }
        // The closing quote follows, so trailing backslashes are doubled, or the last would escape
        // it and run this part into the next.
        line.append(size_t(backslashes * 2), L'\\');
        line += L'"';
    }
    return line;
}

}

ChildCost runChild(const std::vector<std::string>& command, std::optional<int> processor)
{
    ChildCost cost;
    // TRUE makes the handle opened with it inheritable; without that the child could not use it as
    // its output.
    SECURITY_ATTRIBUTES inherited { sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE };
    // What the program prints is not what is measured.
    const HANDLE nowhere
        = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nowhere;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process {};
    // CreateProcessW may write into the command line, so it gets a buffer of its own that can be
    // changed.
    std::wstring line = commandLine(command);
    const auto start = std::chrono::steady_clock::now();
    // Held to its processor before its first instruction.
    const bool started = CreateProcessW(
        nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
    // A started child holds its own inherited handle, so this one can go either way.
    CloseHandle(nowhere);
    if (!started)
        return cost;
    if (processor)
        SetProcessAffinityMask(process.hProcess, DWORD_PTR(1) << *processor);
    // The main thread is still suspended; without this the wait below would never end.
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FILETIME created, ended, kernel, user;
    if (GetProcessTimes(process.hProcess, &created, &ended, &kernel, &user))
        cost.cpuSeconds = seconds(kernel) + seconds(user);
    PROCESS_MEMORY_COUNTERS memory {};
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        cost.peakMiB = double(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    DWORD exitCode = 0;
    // A crash code above the range of int turns negative: 0xC0000005 becomes -1073741819.
    if (GetExitCodeProcess(process.hProcess, &exitCode))
        cost.exitStatus = int(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return cost;
}

std::vector<int> allowedProcessors()
{
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    std::vector<int> processors;
    // Bit n of the mask stands for processor n: a mask of 5 gives processors 0 and 2.
    if (GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system))
        for (int processor = 0; processor < int(sizeof allowed * 8); ++processor)
            if (allowed & (DWORD_PTR(1) << processor))
                processors.push_back(processor);
    return processors;
}
