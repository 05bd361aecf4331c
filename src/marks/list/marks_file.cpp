/*
 * Converts marks to and from the bytes of a marks file, working on buffers only; opening, writing
 * and reading the file are left to the caller. A file is put together as header, records and end
 * marker, and the count bytes then replace the zero count in the header. Reading checks both
 * markers before it walks the records, and takes the place where the end marker starts as the
 * limit for the walk.
 */
#include "marks/list/marks_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const unsigned char startMarker[15] = {0x9A, 0xC4, 'z', 'u', 'b', ' ', 'm', 'a',
                                       'r',  'k',  's', ' ', 'o', 'f', ' '};
const unsigned char endMarker[9] = {0x9A, 0xC4, 'z', 'u', 'b', ' ', 'e', 'n', 'd'};
constexpr int nameOffset = 15;
constexpr int nameRoom = 256;  // name bytes that fit before the size at 272
constexpr int sizeOffset = 272;
// The key length byte sits here, so the preview has bytes 8 to 65, at most 58 of them.
constexpr int recordKeyLength = 66;

void putLittle(std::vector<unsigned char>& out, size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

uint64_t getLittle(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    // Goes from the highest byte down, each step shifting the earlier ones up: 2C 01 gives 1, then
    // 256 + 44 = 300.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

std::string format(const char* fmt, long long a, long long b = 0, long long c = 0) {
    // Formats that use fewer than three numbers ignore the rest; text beyond 159 characters is
    // cut.
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b, c);
    return text;
}

} // namespace

std::vector<unsigned char> marksFileHeader(const std::string& name, int64_t filesize,
                                           int64_t modified, int64_t saved) {
    std::vector<unsigned char> h(marksHeaderSize, marksPadding);
    std::memcpy(h.data(), startMarker, sizeof startMarker);
    const size_t n = std::min(name.size(), static_cast<size_t>(nameRoom));
    std::memcpy(h.data() + nameOffset, name.data(), n);
    // Always fits: a name of 256 bytes ends at 270, its zero goes to 271 and the size starts at
    // 272.
    h[nameOffset + n] = 0;
    putLittle(h, sizeOffset, static_cast<uint64_t>(filesize), 8);
    putLittle(h, sizeOffset + 8, static_cast<uint64_t>(modified), 8);
    putLittle(h, sizeOffset + 16, static_cast<uint64_t>(saved), 8);
    putLittle(h, marksCountOffset, 0, 4);
    return h;
}

std::vector<unsigned char> marksFileRecord(const Mark& mark, int previewlen) {
    const int k = std::clamp(mark.keylen, 0, maxMarkKeys);
    // Three keys give 67 + 10 = 77 bytes, twelve give 67 + 12 = 79. The reader works out the same
    // step from the key length, so both sides must change together.
    std::vector<unsigned char> r(static_cast<size_t>(marksRecordFixed + std::max(k, marksKeyField)),
                                 marksPadding);
    putLittle(r, 0, static_cast<uint64_t>(mark.offset), 8);
    previewlen = std::clamp(previewlen, 0, recordKeyLength - 8);
    for (int i = 0; i < previewlen; ++i)
        r[8 + static_cast<size_t>(i)] = i < mark.previewlen ? mark.preview[static_cast<size_t>(i)] : 0;
    // At most 119, so it stays positive when the reader takes this byte as signed.
    r[recordKeyLength] = static_cast<unsigned char>(k);
    if (k > 0)
        std::memcpy(r.data() + marksRecordFixed, mark.keys.get(), static_cast<size_t>(k));
    return r;
}

std::vector<unsigned char> marksFileEnd() { return {endMarker, endMarker + sizeof endMarker}; }

std::vector<unsigned char> marksFileCount(int32_t count) {
    std::vector<unsigned char> c(4);
    putLittle(c, 0, static_cast<uint32_t>(count), 4);
    return c;
}

int readMarksFile(const unsigned char* data, int64_t size, int64_t filesize, int previewlen,
                  MarkList& list, std::vector<std::string>& messages) {
    if (size < static_cast<int64_t>(sizeof startMarker) ||
        std::memcmp(data, startMarker, sizeof startMarker) != 0) {
        messages.emplace_back("No zub marks file");
        return -1;
    }
    const int64_t recordsEnd = size - static_cast<int64_t>(sizeof endMarker);
    // The first test keeps the end marker from overlapping the start marker in a very short file.
    if (recordsEnd < static_cast<int64_t>(sizeof startMarker) ||
        std::memcmp(data + recordsEnd, endMarker, sizeof endMarker) != 0) {
        messages.emplace_back("Can't recognise find end marks file");
        return -1;
    }
    if (recordsEnd < marksHeaderSize) {
        messages.emplace_back("read nrmarks failed");
        return -1;
    }
    // Used for the messages only; the walk below is bounded by the bytes present, so a wrong count
    // cannot lead it astray.
    const auto stored = static_cast<int32_t>(getLittle(data + marksCountOffset, 4));
    // Keeps the copy below inside the record's preview field, before the key length byte.
    previewlen = std::clamp(previewlen, 0, recordKeyLength - 8);
    int found = 0, outside = 0;
    // Records end where the end marker starts: nothing is read past it.
    for (int64_t at = marksHeaderSize; recordsEnd - at >= marksRecordFixed;) {
        const unsigned char* r = data + at;
        const auto offset = static_cast<int64_t>(getLittle(r, 8));
        // Read as signed, so a byte of 200 becomes -56; the step then falls back to the least key
        // field of 10, and the range check below refuses it if the offset is acceptable.
        const int k = static_cast<signed char>(r[recordKeyLength]);
        const int keyfield = std::max(k, marksKeyField);
        // An offset with its top bit set turns negative and is caught here as well.
        if (offset < 0 || offset >= filesize) {
            messages.push_back(format("Offset %lld outside file limits", offset));
            ++outside;
            // Skipped records count as found, so that the comparison with the stored count covers
            // every record walked.
            ++found;
            at += marksRecordFixed + keyfield;
            continue;
        }
        // A key length that no mark can have comes from a damaged file.
        if (k < 1 || k > maxMarkKeys) {
            messages.push_back(format("Bad key length %lld for pos %lld", k, offset));
            return -1;
        }
        // Only the keys must be there, not their padding: 3 keys with 5 bytes left are accepted.
        // The step then passes recordsEnd and the loop stops.
        if (recordsEnd - at - marksRecordFixed < k) {
            messages.push_back(format("Error reading keys for pos %lld", offset));
            return -1;
        }
        auto preview = std::make_unique<unsigned char[]>(static_cast<size_t>(previewlen) + 1);
        std::memcpy(preview.get(), r + 8, static_cast<size_t>(previewlen));
        preview[static_cast<size_t>(previewlen)] = 0;
        list.add(r + marksRecordFixed, k, offset, std::move(preview), previewlen);
        ++found;
        at += marksRecordFixed + keyfield;
    }
    // A mismatch is reported but does not fail the reading; the marks added stay.
    if (found != stored)
        messages.push_back(format("Found %lld instead of %lld marks", found, stored));
    if (outside > 0)
        // 64 bits: a damaged count may be the least 32-bit number.
        messages.push_back(format("%lld marks: %lld added, %lld outside limits", stored,
                                  static_cast<long long>(stored) - outside, outside));
    else
        messages.push_back(format("%lld marks added ", stored));
    return 0;
}
