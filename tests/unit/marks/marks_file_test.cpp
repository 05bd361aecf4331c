// The marks file: what is written reads back the same (keys long and short,
// another preview length), and damaged files are refused without reading
// past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "marks/list/marks_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

void addMark(MarkList& l, const std::string& keys, int64_t offset, const std::string& preview) {
    auto p = std::make_unique<unsigned char[]>(preview.size() + 1);
    std::memcpy(p.get(), preview.data(), preview.size());
    p[preview.size()] = 0;
    // The list takes over the preview. Its length is passed without the closing zero.
    l.add(reinterpret_cast<const unsigned char*>(keys.data()), static_cast<int>(keys.size()),
          offset, std::move(p), static_cast<int>(preview.size()));
}

void append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

// A whole file of the marks in l, written with previews of previewlen bytes.
Bytes fileOf(MarkList& l, int previewlen, int32_t count = -1) {
    // The count is not known until the records are written, so it is copied over its field in the
    // header at the end.
    Bytes f = marksFileHeader("data.bin", 1000, 1, 2);
    int n = 0;
    for (Mark* m = l.first(); m; m = m->next, ++n)
        append(f, marksFileRecord(*m, previewlen));
    append(f, marksFileEnd());
    // A negative count means the true number of records; another value lets a test write a header
    // that disagrees with them.
    const Bytes c = marksFileCount(count < 0 ? n : count);
    std::memcpy(f.data() + marksCountOffset, c.data(), 4);
    return f;
}

// What readMarksFile returned and the messages it gave, in their order.
struct ReadBack {
    int result;
    std::vector<std::string> messages;
};

ReadBack readInto(MarkList& l, const Bytes& f, int64_t filesize, int previewlen) {
    ReadBack r;
    // An exact-size copy on the heap, so that a read past the end shows up
    // under the address sanitizer.
    auto copy = std::make_unique<unsigned char[]>(f.size() ? f.size() : 1);
    // An empty vector may have a null data pointer, which memcpy must not get.
    if (!f.empty())
        std::memcpy(copy.get(), f.data(), f.size());
    r.result = readMarksFile(copy.get(), static_cast<int64_t>(f.size()), filesize, previewlen, l,
                             r.messages);
    return r;
}

std::string keysOf(const Mark& m) {
    // Built with the stored length, not up to a zero byte, as keys are counted bytes.
    return std::string(reinterpret_cast<const char*>(m.keys.get()), static_cast<size_t>(m.keylen));
}

} // namespace

TEST(MarksFile, LayoutOfHeaderAndRecords) {
    // The three numbers get different values, so that swapped fields would show.
    Bytes h = marksFileHeader("f", 0x0102, 3, 4);
    ASSERT_EQ(h.size(), 300u);
    EXPECT_EQ(h[0], 0x9A);
    EXPECT_EQ(std::string(h.begin() + 2, h.begin() + 15), "zub marks of ");
    EXPECT_EQ(h[15], 'f');
    // The name starts at byte 15, right behind the marker text, and ends in a zero; the rest of
    // its field is filled with 0xAF.
    EXPECT_EQ(h[16], 0);
    EXPECT_EQ(h[17], 0xAF);
    // The file size is stored lowest byte first: 0x0102 gives 0x02, then 0x01.
    EXPECT_EQ(h[272], 0x02);
    EXPECT_EQ(h[273], 0x01);
    EXPECT_EQ(h[280], 3);
    EXPECT_EQ(h[288], 4);
    EXPECT_EQ(marksFileHeader(std::string(4000, 'n'), 0, 0, 0).size(), 300u)
        << "a long name is cut to its field";

    MarkList l;
    addMark(l, "ab", 7, "xyz");
    addMark(l, std::string(12, 'k'), 8, "q");
    const Bytes shortKeys = marksFileRecord(*l.first(), 50);
    // A record has the offset in 8 bytes, the preview in 50, padding from byte 58, the key length
    // at 66 and the keys from 67. Two keys take a field of 10, which makes 77 bytes; twelve keys
    // take 12 and make 79.
    EXPECT_EQ(shortKeys.size(), 77u) << "keys padded to 10 bytes";
    EXPECT_EQ(shortKeys[0], 7);
    EXPECT_EQ(std::string(shortKeys.begin() + 8, shortKeys.begin() + 11), "xyz");
    EXPECT_EQ(shortKeys[11], 0) << "zeros past the preview held";
    EXPECT_EQ(shortKeys[58], 0xAF);
    EXPECT_EQ(shortKeys[66], 2);
    EXPECT_EQ(shortKeys[69], 0xAF);
    EXPECT_EQ(marksFileRecord(*l.first()->next, 50).size(), 79u) << "long keys without padding";
}

TEST(MarksFile, RoundTripKeepsKeysOffsetsAndPreviews) {
    MarkList out;
    addMark(out, "\x1b[A", 5, "hello");
    // Key lengths at the edges: 119 is one less than the 120 that is refused as damaged, and 10
    // fills the padded key field exactly.
    addMark(out, std::string(119, 'z'), 900, "w");
    addMark(out, std::string(10, 'x'), 0, "");
    const Bytes f = fileOf(out, 50);
    // The file holds previews of 50 bytes. A list with 40 cuts them and one with 55 has to fill up
    // the rest, so the record size must come from the file and not from previewlen.
    for (int previewlen : {50, 40, 55}) {
        MarkList in;
        ReadBack r = readInto(in, f, 1000, previewlen);
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.messages.back(), "3 marks added ");
        ASSERT_EQ(in.count(), 3);
        const Mark* a = in.first();
        EXPECT_EQ(keysOf(*a), "\x1b[A");
        EXPECT_EQ(a->offset, 5);
        EXPECT_EQ(a->previewlen, previewlen);
        // Read up to the first zero, so the bytes behind "hello" must be zeros and not left over.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(a->preview.get())), "hello");
        EXPECT_EQ(keysOf(*a->next), std::string(119, 'z'));
        EXPECT_EQ(a->next->offset, 900);
        EXPECT_EQ(keysOf(*a->next->next), std::string(10, 'x'));
        EXPECT_EQ(in.trie.bindingCount(), 3);
    }
}

TEST(MarksFile, MarksBeyondAShorterFileAreLeftOut) {
    MarkList out;
    addMark(out, "a", 10, "p");
    // Outside the limit of 100 and with 12 key bytes, so its record is two bytes longer than the
    // others. The reader must skip it by its own length to find the third.
    addMark(out, "bcdefghijklm", 600, "q");
    addMark(out, "c", 20, "r");
    MarkList in;
    ReadBack r = readInto(in, fileOf(out, 50), 100, 50);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.messages, (std::vector<std::string>{"Offset 600 outside file limits",
                                                    "3 marks: 2 added, 1 outside limits"}));
    ASSERT_EQ(in.count(), 2);
    EXPECT_EQ(in.first()->next->offset, 20) << "the record after the long keys is found";

    MarkList again;
    r = readInto(again, fileOf(out, 50, 5), 1000, 50);
    EXPECT_EQ(r.messages, (std::vector<std::string>{"Found 3 instead of 5 marks", "5 marks added "}));
}

TEST(MarksFile, DamagedFilesAreRefused) {
    MarkList source;
    addMark(source, "a", 1, "p");
    addMark(source, "b", 2, "q");
    const Bytes good = fileOf(source, 50);
    // 300 bytes of header, 77 of the first record and the 67 that come before the keys in the
    // second. The byte just before this position is the second record's key length.
    const size_t secondKeys = 300 + 77 + 67;  // the key bytes of the second record

    struct Case {
        const char* what;
        Bytes file;
        int result;
        const char* message;
        // Marks in the list after the refusal: records are added as they are read, so the one
        // before the damage stays.
        int added;
    };
    Bytes badStart = good;
    // Flips one bit inside the start marker.
    badStart[3] ^= 1;
    Bytes badEnd = good;
    badEnd[good.size() - 2] = 'x';
    Bytes zeroKeys = good;
    zeroKeys[secondKeys - 1] = 0;
    Bytes hugeKeys = good;
    // One more than the longest key length that is read back.
    hugeKeys[secondKeys - 1] = 120;
    Bytes longKeys = good;  // the key field would reach into the end marker
    // Only the 10 bytes of the padded key field are left before the end marker, far fewer than
    // 100.
    longKeys[secondKeys - 1] = 100;
    // The end marker is put back, so the file passes that check and fails on its missing count
    // instead.
    Bytes headerOnly(good.begin(), good.begin() + 200);
    append(headerOnly, marksFileEnd());
    // The key length says 1, but the end marker follows at once; its bytes must not be taken for
    // keys.
    Bytes cut(good.begin(), good.begin() + 300 + 77 + 67);  // the second record without keys
    append(cut, marksFileEnd());
    const Case cases[] = {
        {"empty", {}, -1, "No zub marks file", 0},
        {"start marker only", Bytes(good.begin(), good.begin() + 15), -1,
         "Can't recognise find end marks file", 0},
        {"wrong start", badStart, -1, "No zub marks file", 0},
        {"wrong end", badEnd, -1, "Can't recognise find end marks file", 0},
        {"shorter than the header", headerOnly, -1, "read nrmarks failed", 0},
        {"key length 0", zeroKeys, -1, "Bad key length 0 for pos 2", 1},
        {"key length 120", hugeKeys, -1, "Bad key length 120 for pos 2", 1},
        {"keys past the end", longKeys, -1, "Error reading keys for pos 2", 1},
        {"truncated record", cut, -1, "Error reading keys for pos 2", 1},
    };
    for (const Case& c : cases) {
        MarkList in;
        ReadBack r = readInto(in, c.file, 1000, 50);
        EXPECT_EQ(r.result, c.result) << c.what;
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(r.messages.empty()) << c.what;
        EXPECT_EQ(r.messages.back(), c.message) << c.what;
        EXPECT_EQ(in.count(), c.added) << c.what;
    }
}
