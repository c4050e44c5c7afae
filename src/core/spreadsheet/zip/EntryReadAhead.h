#pragma once

#include <QString>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

class ZipPackage;

// Reads an entry of a package on a thread of its own, a few chunks ahead of the one who takes them, so that
// inflating the next chunks and parsing this one run side by side. Reads in turn when no thread can be had.
class EntryReadAhead
{
public:
    EntryReadAhead(const ZipPackage& package, const QString& entry);
    // Stops the reading thread, also halfway through the entry.
    ~EntryReadAhead();
    EntryReadAhead(const EntryReadAhead&) = delete;
    EntryReadAhead& operator=(const EntryReadAhead&) = delete;

    // As ZipPackage::read, once: each chunk copied into the room that room gives (at least a chunk's size).
    // What reading the entry threw is thrown here, after the chunks read before it.
    void read(
        const std::function<std::span<char>()>& room, const std::function<bool(size_t count)>& consumed);

    static constexpr size_t chunkSize = 64 << 10;

private:
    void readEntry();

    const ZipPackage& m_package;
    const QString m_entry;

    static constexpr size_t ringChunks = 8;
    struct Chunk
    {
        std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(chunkSize);
        size_t size = 0;
    };
    std::array<Chunk, ringChunks> m_chunks;
    std::mutex m_state;
    std::condition_variable m_changed;
    // Chunks filled and taken so far; chunk n is in slot n % ringChunks.
    size_t m_filled = 0;
    size_t m_taken = 0;
    bool m_ended = false;
    std::exception_ptr m_failure; // that ended the reading
    bool m_stopping = false;
    std::thread m_reader;
};
