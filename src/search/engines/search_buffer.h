// The engines' block buffers. Blocks are copied into them from the store's
// read-ahead windows, which begin on page boundaries; a copy whose target
// lies a few bytes past its source modulo 4 KiB runs several times slower on
// some processors, so buffers (and the blocks inside them) begin on 64-byte
// boundaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class SearchBuffer {
  public:
    static constexpr size_t alignment = 64;

    explicit SearchBuffer(size_t bytes) : storage(new unsigned char[bytes + alignment]) {}
    // bytes usable from here, alignment-aligned.
    unsigned char* data() const {
        auto p = reinterpret_cast<uintptr_t>(storage.get());
        return reinterpret_cast<unsigned char*>((p + alignment - 1) & ~uintptr_t(alignment - 1));
    }
    // n rounded up to a multiple of the alignment.
    static int64_t roundup(int64_t n) {
        return (n + int64_t(alignment) - 1) / int64_t(alignment) * int64_t(alignment);
    }

  private:
    std::unique_ptr<unsigned char[]> storage;
};
