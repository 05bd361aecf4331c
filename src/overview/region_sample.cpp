/*
 * Counts a region's byte values, whole or in samples, and has classify judge them. countrange adds
 * to the same counts for each sample and sets readsome once a hole or a read has given bytes; a
 * cancelled count drops the partial result.
 */
#include "overview/region_sample.h"

#include <algorithm>
#include <vector>

#include "core/types.h"
#include "store/file_store.h"

namespace {

// Counts the bytes [from, to) of mem into counts, holes as zeros, in reads
// of at most samplebytes. False when cancelled.
bool countrange(FileStore& mem, int64_t from, int64_t to, ByteCounts& counts, bool& readsome,
                const std::function<bool()>& cancelled) {
    std::vector<unsigned char> buffer(size_t(std::min(samplebytes, std::max<int64_t>(to - from, 0))));
    for (int64_t at = from; at < to;) {
        if (cancelled())
            return false;
        const int64_t data = std::min(mem.nextdata(at), to);
        if (data > at) {
            counts.addzeros(uint64_t(data - at));
            readsome = true;
            at = data;
            continue;
        }
        const int64_t n = std::min(samplebytes, to - at);
        const int64_t got = mem.getmem(at, n, buffer.data());
        if (got != NOTFOUND && got > 0) {
            counts.add(buffer.data(), size_t(got));
            readsome = true;
        }
        // Steps by the size asked for, not by what came, so a failed read cannot stall the loop;
        // its bytes stay uncounted.
        at += n;
    }
    return true;
}

} // namespace

ByteClass sampleregion(FileStore& mem, int64_t begin, int64_t end,
                       const std::function<bool()>& cancelled) {
    if (end <= begin)
        return ByteClass::unknown;
    if (cancelled())
        return ByteClass::unknown;
    ByteCounts counts;
    bool readsome = false;
    // One hole from the start to the end: no read at all.
    if (mem.nextdata(begin) >= end)
        return ByteClass::zero;
    const int64_t length = end - begin;
    if (length <= wholeregionbytes) {
        if (!countrange(mem, begin, end, counts, readsome, cancelled))
            return ByteClass::unknown;
    } else {
        // The last sample ends at the region's end, or short of it by at most 14 bytes of
        // rounding: for 1 MiB the step is (1048576 - 4096) / 15 = 69632, and 15 * 69632 + 4096 =
        // 1048576.
        const int64_t step = (length - samplebytes) / (samplecount - 1);
        for (int i = 0; i < samplecount; i++) {
            const int64_t at = begin + i * step;
            if (!countrange(mem, at, std::min(at + samplebytes, end), counts, readsome, cancelled))
                return ByteClass::unknown;
        }
    }
    return readsome ? classify(counts) : ByteClass::unreadable;
}
