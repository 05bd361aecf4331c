// Saving one changed byte in a large file: the bytes the save hands to the
// system and the bytes it sends to the storage, and the time.
// Usage: bench_store_save FILE [OFFSET]
#include <cstdlib>

#include "store/file_store.h"
#include "store_common.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [OFFSET]\n", argv[0]);
        return 1;
    }
    FileStore mem(argv[1]);
    if (mem.errorstate != 0) {
        std::fprintf(stderr, "errorstate %d\n", int(mem.errorstate));
        return 1;
    }
    int64_t at = argc > 2 ? std::atoll(argv[2]) : mem.filesize / 2 + 13;
    unsigned char byte = 0;
    mem.getmem(at, 1, &byte);
    byte ^= 0x5A;
    if (mem.putmem(at, 1, &byte) != 1)
        return 1;
    long long wchar0 = ioCounter("wchar"), wbytes0 = ioCounter("write_bytes");
    long long rchar0 = ioCounter("rchar");
    auto t0 = std::chrono::steady_clock::now();
    int r = mem.savechanges();
    double ms = secondsSince(t0) * 1e3;
    std::printf("file size %lld, changed byte at %lld, savechanges() = %d\n", (long long)mem.filesize,
                (long long)at, r);
    std::printf("written by the save: %lld bytes to write calls (wchar), %lld bytes to storage (write_bytes), "
                "%lld bytes read; %.2f ms including fsync; peak RSS %ld KiB\n",
                ioCounter("wchar") - wchar0, ioCounter("write_bytes") - wbytes0, ioCounter("rchar") - rchar0, ms,
                peakRssKib());
    return r;
}
