/*
 * Turns unsaved changes into one flat run of bytes and back. Writer and reader share the markers,
 * the version and the little-endian helpers, but the reader finds header fields by fixed offsets,
 * so a change to the writer's order needs the same change there. Reading checks the markers and
 * version first, then the name's length and the sizes, then each run.
 */
#include "editor/recovery_file.h"

#include <cstring>

namespace {

constexpr unsigned char startMarker[14] = {0x9A, 0xC4, 'z', 'u', 'b', ' ', 'r', 'e', 'c', 'o', 'v', 'e', 'r', 'y'};
constexpr unsigned char endMarker[9] = {0x9A, 0xC4, 'z', 'u', 'b', ' ', 'e', 'n', 'd'};
constexpr std::size_t headerSize = 80;
constexpr std::size_t runHeaderSize = 12;
constexpr uint32_t version = 1;
// Longer names than any path can be are refused rather than believed.
constexpr uint32_t maxName = 4096;

// Shifting instead of copying memory keeps the layout the same on any host: 258 in 4 bytes becomes
// 2, 1, 0, 0.
void put(std::vector<unsigned char>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

uint64_t get(const unsigned char* p, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

}  // namespace

std::vector<unsigned char> recoveryFileBytes(const RecoveredChanges& c) {
    std::vector<unsigned char> out(startMarker, startMarker + sizeof startMarker);
    // Brings the 14-byte marker to 16; the reader skips these two bytes unchecked.
    out.push_back(0xAF);
    out.push_back(0xAF);
    put(out, version, 4);
    put(out, c.name.size(), 4);
    put(out, static_cast<uint64_t>(c.sizeatopen), 8);
    put(out, c.device, 8);
    put(out, c.inode, 8);
    put(out, static_cast<uint64_t>(c.seconds), 8);
    put(out, static_cast<uint64_t>(c.nanoseconds), 8);
    put(out, static_cast<uint64_t>(c.size), 8);
    put(out, c.runs.size(), 8);
    out.insert(out.end(), c.name.begin(), c.name.end());
    for (const RecoveryRun& r : c.runs) {
        put(out, static_cast<uint64_t>(r.offset), 8);
        put(out, r.bytes.size(), 4);
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    }
    out.insert(out.end(), endMarker, endMarker + sizeof endMarker);
    return out;
}

bool readRecoveryFile(const unsigned char* data, std::size_t size, RecoveredChanges& out,
                      std::string& error) {
    auto refuse = [&](const char* why) {
        error = why;
        return false;
    };
    // At least 89 bytes, so the fixed header reads and the subtraction of the end marker below
    // stay inside data.
    if (size < headerSize + sizeof endMarker || std::memcmp(data, startMarker, sizeof startMarker) != 0)
        return refuse("not a zub recovery file");
    if (std::memcmp(data + size - sizeof endMarker, endMarker, sizeof endMarker) != 0)
        return refuse("the recovery file has no end");
    if (get(data + 16, 4) != version)
        return refuse("a recovery file of another version");
    const std::size_t body = size - sizeof endMarker;
    const uint64_t namelength = get(data + 20, 4);
    // The cap on namelength also keeps the sum from overflowing.
    if (namelength > maxName || headerSize + namelength > body)
        return refuse("a damaged recovery file");
    out.sizeatopen = static_cast<int64_t>(get(data + 24, 8));
    out.device = get(data + 32, 8);
    out.inode = get(data + 40, 8);
    out.seconds = static_cast<int64_t>(get(data + 48, 8));
    out.nanoseconds = static_cast<int64_t>(get(data + 56, 8));
    out.size = static_cast<int64_t>(get(data + 64, 8));
    const uint64_t runs = get(data + 72, 8);
    if (out.size < 0 || out.sizeatopen < 0)
        return refuse("a damaged recovery file");
    out.name.assign(reinterpret_cast<const char*>(data + headerSize), namelength);
    out.runs.clear();
    std::size_t at = headerSize + namelength;
    int64_t end = 0;  // where the last run ended
    // A huge count does no harm: nothing is reserved for it, and each pass uses up at least 12
    // bytes or refuses.
    for (uint64_t i = 0; i < runs; ++i) {
        if (body - at < runHeaderSize)
            return refuse("a damaged recovery file");
        RecoveryRun r;
        r.offset = static_cast<int64_t>(get(data + at, 8));
        const uint64_t length = get(data + at + 8, 4);
        at += runHeaderSize;
        // The order matters: offset is known to be at most out.size before the subtraction, so the
        // cast can't wrap. With size 100, a run at 90 of length 20 is refused, as only 10 bytes
        // remain. Starting end at 0 also rejects negative offsets.
        if (length > body - at || r.offset < end || r.offset > out.size ||
            static_cast<uint64_t>(out.size - r.offset) < length)
            return refuse("a damaged recovery file");
        r.bytes.assign(data + at, data + at + length);
        at += length;
        end = r.offset + static_cast<int64_t>(length);
        out.runs.push_back(std::move(r));
    }
    // Bytes left between the last run and the end marker mean the run count is wrong.
    if (at != body)
        return refuse("a damaged recovery file");
    return true;
}
