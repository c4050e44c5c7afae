#include "FuzzInputFile.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

FuzzInputFile::FuzzInputFile()
    : m_fd(memfd_create("zelvora-fuzz-input", MFD_CLOEXEC))
    , m_path(QStringLiteral("/proc/self/fd/%1").arg(m_fd))
{
    if (m_fd < 0)
        std::abort();
}

FuzzInputFile::~FuzzInputFile() { ::close(m_fd); }

void FuzzInputFile::fill(const uint8_t* data, size_t size)
{
    if (::ftruncate(m_fd, 0) != 0)
        std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t written = ::pwrite(m_fd, data + done, size - done, off_t(done));
        if (written <= 0)
            std::abort();
        done += size_t(written);
    }
}
