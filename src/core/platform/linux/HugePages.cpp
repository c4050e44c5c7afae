#include "core/platform/HugePages.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

void* HugePages::allocate(std::size_t bytes)
{
    const std::size_t rounded = (bytes + pageBytes - 1) / pageBytes * pageBytes;
    void* memory = std::aligned_alloc(pageBytes, rounded);
    if (!memory)
        throw std::bad_alloc();
    // Advice only: where the system has no huge pages to give, the memory is taken as any other.
    madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void HugePages::release(void* memory) noexcept { std::free(memory); }
