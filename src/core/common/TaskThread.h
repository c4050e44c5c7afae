#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread that runs the tasks given to it one after another, in the order given. A giver waits while many
// are waiting already, so that what the tasks carry stays within bounds. Destroyed, it runs what is waiting
// and ends.
class TaskThread
{
public:
    explicit TaskThread(size_t mostWaiting);
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // A task given to post handles its own failures: nothing it throws reaches the giver.
    void post(std::function<void()> task);
    // Runs task on the thread and waits until it is done, with every task given before it; what it throws is
    // thrown here.
    void call(const std::function<void()>& task);
    // The same, but task runs as soon as the task at work is done, before those waiting.
    void callFirst(const std::function<void()>& task);

private:
    enum class Place { Last, First };
    void give(std::function<void()> task, Place place);
    void callAt(const std::function<void()>& task, Place place);
    void run();

    const size_t m_mostWaiting;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    bool m_ending = false;
    std::thread m_thread;
};
