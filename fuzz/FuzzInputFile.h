#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzzer's input as a file the readers open by path: an anonymous file in memory, reached through
// /proc/self/fd, refilled for every input.
class FuzzInputFile
{
public:
    FuzzInputFile();
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    void fill(const uint8_t* data, size_t size);
    const QString& path() const { return m_path; }

private:
    int m_fd;
    QString m_path;
};
