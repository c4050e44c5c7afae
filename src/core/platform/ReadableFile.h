#pragma once

#include "core/platform/SystemErrorReason.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// A file opened once, read-only, and read at any place through that one open file, so that nothing put in its
// place meanwhile (a pipe, a link to a device) is ever read. Opening never waits: a folder, a pipe or a
// device is refused at once. Closed when destroyed; reads from several threads at once are safe.
class ReadableFile
{
public:
    // A file that could not be opened tells why through error().
    static ReadableFile open(const QString& path);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    bool isOpen() const { return !m_error; }
    const SystemError& error() const { return *m_error; }
    // Its size when it was opened.
    qint64 size() const { return m_size; }
    // Up to count bytes from offset into out: the number read, fewer only at the end of the file; -1 when the
    // system fails, failure then telling why.
    qint64 readAt(qint64 offset, char* out, qint64 count, std::optional<SystemError>& failure) const;

private:
    ReadableFile(qintptr handle, qint64 size, std::optional<SystemError> error);
    void close();

    qintptr m_handle; // a descriptor on Linux, a HANDLE on Windows
    qint64 m_size;
    std::optional<SystemError> m_error;
};
