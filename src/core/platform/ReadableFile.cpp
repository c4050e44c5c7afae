/*
 * Passes the handle of an open file from object to object, so that one object at a time owns it;
 * -1 marks an object that owns none.
 */
#include "core/platform/ReadableFile.h"

#include <utility>

ReadableFile::ReadableFile(qintptr handle, qint64 size, std::optional<SystemError> error)
    : m_handle(handle)
    , m_size(size)
    , m_error(std::move(error))
{
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
    , m_size(other.m_size)
    , m_error(other.m_error)
{
}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept
{
    // The former handle goes to other, whose destructor then closes it.
    std::swap(m_handle, other.m_handle);
    std::swap(m_size, other.m_size);
    std::swap(m_error, other.m_error);
    return *this;
}

ReadableFile::~ReadableFile() { close(); }
