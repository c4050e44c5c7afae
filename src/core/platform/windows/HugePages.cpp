#include "core/platform/HugePages.h"

#include <malloc.h>
#include <new>

// Large pages need a privilege that ordinary users lack: the memory is aligned alike, and taken as any other.
void* HugePages::allocate(std::size_t bytes)
{
    const std::size_t rounded = (bytes + pageBytes - 1) / pageBytes * pageBytes;
    void* memory = _aligned_malloc(rounded, pageBytes);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void HugePages::release(void* memory) noexcept { _aligned_free(memory); }
