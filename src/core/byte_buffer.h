// Byte buffers that are filled as soon as they are sized (the copy buffer,
// undo records): resizing one leaves the new bytes unset rather than zeroing
// them, which for hundreds of MiB is a pass over memory saved.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator for std::vector whose resize default-initialises new elements:
// trivial types stay unset.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Bytes whose resize leaves the new ones unset: write them before reading.
using ByteBuffer = std::vector<unsigned char, UnsetAllocator<unsigned char>>;
