#include "core/common/TaskThread.h"

#include <exception>

TaskThread::TaskThread(size_t mostWaiting)
    : m_mostWaiting(mostWaiting)
    , m_thread([this] { run(); })
{
}

TaskThread::~TaskThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TaskThread::post(std::function<void()> task) { give(std::move(task), Place::Last); }

void TaskThread::give(std::function<void()> task, Place place)
{
    std::unique_lock lock(m_mutex);
    // A task put first does not wait for room: it is what the giver waits for.
    if (place == Place::Last) {
        m_changed.wait(lock, [this] { return m_tasks.size() < m_mostWaiting; });
        m_tasks.push_back(std::move(task));
    } else {
        m_tasks.push_front(std::move(task));
    }
    lock.unlock();
    m_changed.notify_all();
}

void TaskThread::call(const std::function<void()>& task) { callAt(task, Place::Last); }

void TaskThread::callFirst(const std::function<void()>& task) { callAt(task, Place::First); }

void TaskThread::callAt(const std::function<void()>& task, Place place)
{
    bool done = false;
    std::exception_ptr failure;
    give(
        [&] {
            try {
                task();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(m_mutex);
            done = true;
        },
        place);
    std::unique_lock lock(m_mutex);
    // Notified by run() once the task has returned.
    m_changed.wait(lock, [&] { return done; });
    if (failure)
        std::rethrow_exception(failure);
}

void TaskThread::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || !m_tasks.empty(); });
        if (m_tasks.empty())
            return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        m_changed.notify_all();
        task();
        lock.lock();
        m_changed.notify_all();
    }
}
