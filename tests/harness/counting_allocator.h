// Replaces the global allocation functions of the program that includes
// this header (in one file only) with ones that count every allocation, so
// a test or benchmark can tell whether a path allocates.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> allocations{0};

// GCC takes the malloc/free pair inside the replacements for a mismatch with
// new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
