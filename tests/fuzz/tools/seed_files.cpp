// Writes the seed corpora of the marks and macro file harnesses: files made
// by the code's own writers, and the same files damaged in the ways a crash,
// a copy cut short or another program leaves them. Run from the checkout
// after `cmake --build --preset fuzz` as
//     build/fuzz/fuzz_seeds tests/fuzz/corpus
// (the macro header holds the writer's process id and the time, so the
// files differ from run to run; the committed ones need no refresh).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "macros/streams/macro_file.h"
#include "marks/list/marks_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

void save(const std::string& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

void addMark(MarkList& l, const std::string& keys, int64_t offset, const std::string& preview) {
    auto p = std::make_unique<unsigned char[]>(preview.size() + 1);
    std::memcpy(p.get(), preview.data(), preview.size());
    p[preview.size()] = 0;
    l.add(reinterpret_cast<const unsigned char*>(keys.data()), static_cast<int>(keys.size()), offset,
          std::move(p), static_cast<int>(preview.size()));
}

Bytes marksFile(MarkList& l, int previewlen) {
    Bytes f = marksFileHeader("/data/disk.img", 1 << 16, 1700000000, 1700000100);
    int32_t n = 0;
    for (Mark* m = l.first(); m; m = m->next, ++n)
        append(f, marksFileRecord(*m, previewlen));
    append(f, marksFileEnd());
    const Bytes c = marksFileCount(n);
    std::memcpy(f.data() + marksCountOffset, c.data(), c.size());
    return f;
}

void marksSeeds(const std::string& dir) {
    MarkList none, some;
    addMark(some, "a", 0, "first bytes");
    addMark(some, "\x1b[A", 300, "\x01\x02\x03");
    addMark(some, std::string(maxMarkKeys, 'k'), 65535, "last");
    addMark(some, std::string(12, 'x'), 4096, "");
    save(dir, "empty_list.zubm", marksFile(none, 16));
    const Bytes good = marksFile(some, 16);
    save(dir, "four_marks.zubm", good);
    save(dir, "long_previews.zubm", marksFile(some, 58));
    // Damaged: cut inside a record, without its end marker, a wrong count,
    // a key length no mark has, an offset past the file, no start marker.
    save(dir, "cut_in_a_record.zubm", Bytes(good.begin(), good.begin() + marksHeaderSize + 40));
    save(dir, "no_end_marker.zubm", Bytes(good.begin(), good.end() - 9));
    Bytes count = good;
    count[marksCountOffset] = 7;
    save(dir, "wrong_count.zubm", count);
    Bytes keylen = good;
    keylen[marksHeaderSize + 66] = 0xFF;
    save(dir, "bad_key_length.zubm", keylen);
    Bytes outside = good;
    outside[marksHeaderSize + 7] = 0x7F;
    save(dir, "offset_outside.zubm", outside);
    save(dir, "no_start_marker.zubm", Bytes(good.begin() + 1, good.end()));
}

Bytes macroFile(const std::string& keys, bool withEnd) {
    Bytes f(macroHeaderSize);
    writeMacroHeader(f.data(), static_cast<int32_t>(keys.size()));
    f.insert(f.end(), keys.begin(), keys.end());
    if (withEnd)
        f.insert(f.end(), macroEnd, macroEnd + macroEndSize);
    return f;
}

void macroSeeds(const std::string& dir) {
    const std::string keys = std::string("ab\x1b[D") + '\xff' + '\0' + "z\x1bx";
    save(dir, "keys.zubk", macroFile(keys, true));
    save(dir, "no_keys.zubk", macroFile("", true));
    // A recording's mapped file that never ended: padding after the count.
    Bytes recording = macroFile(keys, false);
    recording.resize(4096, 0);
    save(dir, "recording_without_end.zubk", recording);
    // Damaged: cut, a count larger than the bytes, a negative count.
    const Bytes good = macroFile(keys, true);
    save(dir, "cut_in_the_header.zubk", Bytes(good.begin(), good.begin() + 30));
    Bytes big = macroFile(keys, false);
    storeMacroCount(big.data(), 100000);
    save(dir, "count_too_large.zubk", big);
    Bytes negative = macroFile(keys, false);
    storeMacroCount(negative.data(), -5);
    save(dir, "count_negative.zubk", negative);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    marksSeeds(root + "/marks_file");
    macroSeeds(root + "/macro_file");
    return 0;
}
