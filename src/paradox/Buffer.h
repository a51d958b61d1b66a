#pragma once

// Memory for the records that the writer gathers before it lays out a table: for a million
// entries about 160 MB, and taking that from the system page by page, zero-filled, would cost
// more than encoding them. Large buffers therefore come straight from mmap with transparent
// huge pages advised, and growing a buffer leaves the new bytes uninitialised, for the writer
// to fill. (The reader keeps no such copy: it reads the file a window at a time; see
// TableBytes.)

#include <cstddef>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <vector>

namespace paradox {

class BufferAllocator
{
public:
    using value_type = std::uint8_t;
    template <class U> struct rebind
    {
        static_assert(std::is_same_v<U, std::uint8_t>, "a buffer holds bytes");
        using other = BufferAllocator;
    };

    BufferAllocator() = default;

    std::uint8_t* allocate(std::size_t n)
    {
        if (n < kMapThreshold)
            return static_cast<std::uint8_t*>(::operator new(n));
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, n, MADV_HUGEPAGE); // only advice: without huge pages it still works
        return static_cast<std::uint8_t*>(p);
    }

    void deallocate(std::uint8_t* p, std::size_t n) noexcept
    {
        if (n < kMapThreshold)
            ::operator delete(p);
        else
            ::munmap(p, n);
    }

    // Default-initialises: resize() leaves new bytes as they are.
    void construct(std::uint8_t* p) noexcept { ::new (static_cast<void*>(p)) std::uint8_t; }
    void construct(std::uint8_t* p, std::uint8_t value) noexcept { *p = value; }

    friend bool operator==(const BufferAllocator&, const BufferAllocator&) { return true; }

private:
    static constexpr std::size_t kMapThreshold = std::size_t{2} << 20;
};

using Buffer = std::vector<std::uint8_t, BufferAllocator>;

} // namespace paradox
