#pragma once

#include <cstddef>
#include <memory>

// Memory for the stores a long list fills, megabytes each: laid on the boundaries of the system's huge pages
// and backed by them where the system offers them (transparent huge pages). Filling such memory costs a page
// fault every 2 MiB instead of one every 4 KiB, which a list of a million debtors would otherwise pay a
// hundred thousand times; a short list takes a huge page for each store it uses.
namespace HugePages {

constexpr std::size_t pageBytes = std::size_t(2) << 20;

// At least bytes, uninitialised; throws std::bad_alloc.
void* allocate(std::size_t bytes);
void release(void* memory) noexcept;

struct Deleter
{
    void operator()(void* memory) const noexcept { release(memory); }
};
template <typename Unit> using Array = std::unique_ptr<Unit[], Deleter>;

// count units that need no construction, uninitialised.
template <typename Unit> Array<Unit> makeArray(std::size_t count)
{
    return Array<Unit>(static_cast<Unit*>(allocate(count * sizeof(Unit))));
}

// For a container: a request of a huge page or more is taken on huge pages, a smaller one as usual.
template <typename T> struct Allocator
{
    using value_type = T;

    Allocator() = default;
    template <typename U> Allocator(const Allocator<U>&) { }

    T* allocate(std::size_t count)
    {
        if (isSmall(count))
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(HugePages::allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (isSmall(count))
            std::allocator<T>().deallocate(memory, count);
        else
            release(memory);
    }
    template <typename U> bool operator==(const Allocator<U>&) const { return true; }

private:
    // One rule for both ways, so that memory goes back where it came from.
    static bool isSmall(std::size_t count) { return count * sizeof(T) < pageBytes; }
};

}
