// A scratch area for one item: on the stack when the item is small (the usual
// case, so formatting and parsing allocate nothing), on the heap only for
// items larger than the inline size.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

template <typename T, std::size_t N = 512>
class Scratch {
  public:
    // n elements; cleared to zero when clear is set.
    explicit Scratch(std::size_t n, bool clear = false) {
        if (n > N) {
            heap.reset(new T[n]);
            p = heap.get();
        }
        if (clear) std::memset(static_cast<void*>(p), 0, n * sizeof(T));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    T* data() { return p; }
    operator T*() { return p; }

  private:
    T local[N];
    std::unique_ptr<T[]> heap;
    T* p = local;
};
