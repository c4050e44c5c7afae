#include "core/spreadsheet/zip/EntryReadAhead.h"

#include "core/spreadsheet/zip/ZipPackage.h"

#include <cstring>
#include <system_error>

EntryReadAhead::EntryReadAhead(const ZipPackage& package, const QString& entry)
    : m_package(package)
    , m_entry(entry)
{
    try {
        m_reader = std::thread([this] { readEntry(); });
    } catch (const std::system_error&) {
        // No thread: read() reads in turn.
    }
}

EntryReadAhead::~EntryReadAhead()
{
    if (!m_reader.joinable())
        return;
    {
        const std::lock_guard lock(m_state);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

void EntryReadAhead::readEntry()
{
    std::exception_ptr failure;
    try {
        // A slot is filled while its reader takes the ones before it; the room of a stopped reading is the
        // slot it would have filled, and what comes into it is dropped.
        m_package.read(
            m_entry,
            [this] {
                std::unique_lock lock(m_state);
                // A full ring waits until half of it is taken, so that the threads wake each other once for
                // several chunks, not for each.
                if (m_filled - m_taken == ringChunks)
                    m_changed.wait(
                        lock, [this] { return m_stopping || m_filled - m_taken <= ringChunks / 2; });
                return std::span<char>(m_chunks[m_filled % ringChunks].bytes.get(), chunkSize);
            },
            [this](size_t count) {
                bool wasEmpty = false;
                {
                    const std::lock_guard lock(m_state);
                    if (m_stopping)
                        return false;
                    m_chunks[m_filled % ringChunks].size = count;
                    wasEmpty = m_filled++ == m_taken;
                }
                if (wasEmpty)
                    m_changed.notify_all();
                return true;
            });
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(m_state);
        m_ended = true;
        m_failure = failure;
    }
    m_changed.notify_all();
}

void EntryReadAhead::read(
    const std::function<std::span<char>()>& room, const std::function<bool(size_t count)>& consumed)
{
    if (!m_reader.joinable()) {
        m_package.read(m_entry, room, consumed);
        return;
    }
    for (;;) {
        size_t size = 0;
        const char* bytes = nullptr;
        {
            std::unique_lock lock(m_state);
            m_changed.wait(lock, [this] { return m_taken < m_filled || m_ended; });
            if (m_taken == m_filled) {
                if (m_failure)
                    std::rethrow_exception(m_failure);
                return;
            }
            size = m_chunks[m_taken % ringChunks].size;
            bytes = m_chunks[m_taken % ringChunks].bytes.get();
        }
        // The slot is the reader's alone until it is given back.
        std::memcpy(room().data(), bytes, size);
        bool halfTaken = false;
        {
            const std::lock_guard lock(m_state);
            halfTaken = m_filled - ++m_taken == ringChunks / 2;
        }
        if (halfTaken)
            m_changed.notify_all();
        if (!consumed(size))
            return;
    }
}
