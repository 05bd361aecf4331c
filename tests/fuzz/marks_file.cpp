// Arbitrary bytes as a marks file (*.zubm), read as the marks dialog reads
// one: nothing may be read outside the bytes, every mark taken must be one
// the editor can hold (its offset inside the file, 1 to maxMarkKeys keys, a
// preview of the length asked for), and whatever was read must write out
// with the file's own writers and read back to the same marks.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "marks/list/marks_file.h"

namespace {

// The size of the edited file and the preview length the editor asks for.
constexpr int64_t fileSize = 1 << 16;
constexpr int previewLength = 16;

using Bytes = std::vector<unsigned char>;

void require(bool ok) {
    if (!ok)
        __builtin_trap();
}

void append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

Bytes written(MarkList& list) {
    Bytes f = marksFileHeader("fuzzed", fileSize, 0, 0);
    int32_t n = 0;
    for (Mark* m = list.first(); m; m = m->next, ++n)
        append(f, marksFileRecord(*m, previewLength));
    append(f, marksFileEnd());
    const Bytes count = marksFileCount(n);
    std::memcpy(f.data() + marksCountOffset, count.data(), count.size());
    return f;
}

void checkMarks(MarkList& list) {
    for (Mark* m = list.first(); m; m = m->next) {
        require(m->offset >= 0 && m->offset < fileSize);
        require(m->keylen >= 1 && m->keylen <= maxMarkKeys);
        require(m->previewlen == previewLength && m->preview[previewLength] == 0);
    }
}

bool sameMarks(MarkList& a, MarkList& b) {
    const Mark* x = a.first();
    const Mark* y = b.first();
    for (; x && y; x = x->next, y = y->next) {
        if (x->offset != y->offset || x->keylen != y->keylen ||
            std::memcmp(x->keys.get(), y->keys.get(), static_cast<size_t>(x->keylen)) != 0 ||
            std::memcmp(x->preview.get(), y->preview.get(), previewLength) != 0)
            return false;
    }
    return !x && !y;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MarkList list;
    std::vector<std::string> messages;
    const int result = readMarksFile(data, static_cast<int64_t>(size), fileSize, previewLength, list, messages);
    require(!messages.empty());
    checkMarks(list);
    if (result != 0)
        return 0;
    const Bytes again = written(list);
    MarkList back;
    messages.clear();
    require(readMarksFile(again.data(), static_cast<int64_t>(again.size()), fileSize, previewLength, back,
                          messages) == 0);
    require(sameMarks(list, back));
    return 0;
}
