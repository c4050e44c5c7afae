/*
 * Measures a child process by forking, waiting for its end and reading the usage the kernel kept
 * for it. The child sets its output and processor, then becomes the program, while the parent's
 * clock runs from before the fork until the wait returns. A child that cannot be pinned or started
 * ends with status 127.
 */
#include "ChildRun.h"

#include <chrono>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }
}

ChildCost runChild(const std::vector<std::string>& command, std::optional<int> processor)
{
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    // execv finds the end of the arguments by this null. The other pointers borrow the strings of
    // command.
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // What the program prints is not what is measured.
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        if (processor) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(*processor, &one);
            // The affinity survives execv and passes to new threads, so setting it here holds the
            // whole program.
            if (sched_setaffinity(0, sizeof one, &one) != 0)
                _exit(127);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    ChildCost cost;
    if (child < 0)
        return cost;
    int status = 0;
    rusage usage {};
    // Gives the usage of this child, where RUSAGE_CHILDREN would add up the earlier ones too.
    wait4(child, &status, 0, &usage);
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.peakMiB = usage.ru_maxrss / 1024.0;
    // A child ended by a signal has no exit status and gives -1.
    cost.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

std::vector<int> allowedProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            if (CPU_ISSET(processor, &allowed))
                processors.push_back(processor);
    return processors;
}
