// The hit list through the real binary: a background search over a 1 GiB
// file that marks every hit while the user goes on working, its marks
// against GNU grep's offsets and through the marks file, and its ends: from
// the search dialog's question and with the editor. The file is sparse, so
// it costs a few MiB of disk; newlines every MiB keep grep's lines short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Cannot overlap itself, so grep -o (which goes on after a match's end)
// and the search (which goes on after its start) report the same offsets.
const std::string needle = "Qz!hit#7";

// A sparse file of size bytes with needle at each offset and, for grep, a
// newline at every MiB (under a needle where one falls on it).
void writeSparse(const std::string& path, int64_t size, const std::set<int64_t>& at,
                 bool newlines = true) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(size)), 0);
    for (int64_t m = int64_t(1) << 20; newlines && m < size; m += int64_t(1) << 20)
        ASSERT_EQ(pwrite(fd, "\n", 1, off_t(m)), 1);
    for (int64_t o : at)
        ASSERT_EQ(pwrite(fd, needle.data(), needle.size(), off_t(o)), ssize_t(needle.size()));
    close(fd);
}

// Offsets of needle in 1 GiB: random ones, ones across block boundaries
// (the default 2048 bytes and the store's larger read-ahead windows), the
// very end, and a run of neighbours 8 bytes apart.
std::set<int64_t> plantedOffsets(int64_t size) {
    std::mt19937_64 random(7);
    std::set<int64_t> at;
    const int64_t room = size - int64_t(needle.size());
    while (at.size() < 300)
        at.insert(int64_t(random() % uint64_t(room)) & ~int64_t(15));
    for (int64_t k = 1; k <= 40; ++k)
        at.insert(k * 2048 * 6151 - int64_t(needle.size() / 2));
    for (int64_t k = 1; k <= 8; ++k)
        at.insert(k * (int64_t(1) << 26) - 3);
    for (int64_t i = 0; i < 5; ++i)
        at.insert((int64_t(3) << 28) + i * int64_t(needle.size()));
    at.insert(room);
    return at;
}

// What grep -obUaF gives for needle in path.
std::vector<int64_t> grepOffsets(const std::string& path) {
    const std::string command = "grep -obUaF '" + needle + "' '" + path + "'";
    std::vector<int64_t> offsets;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return offsets;
    long long o;
    char rest[64];
    while (std::fscanf(p, "%lld:%63s", &o, rest) == 2)
        offsets.push_back(o);
    pclose(p);
    return offsets;
}

// The offsets of the records of a marks file.
std::vector<int64_t> markOffsets(const Bytes& file) {
    std::vector<int64_t> offsets;
    size_t at = 300;
    while (at + 67 <= file.size() - 9) {
        int64_t o = 0;
        for (int i = 7; i >= 0; --i)
            o = (o << 8) | file[at + size_t(i)];
        offsets.push_back(o);
        const int keylen = static_cast<signed char>(file[at + 66]);
        at += 67 + size_t(std::max(keylen, 10));
    }
    return offsets;
}

PtyOptions withKeys(TempDir& dir) {
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.write("zubrc", "keys 14 = savemarks\nkeys 0x0f = readmarks\n");
    return o;
}

// The search dialog with the Find text, Edge file and List ticked.
::testing::AssertionResult startList(PtySession& s) {
    s.press("M-s");
    if (auto r = s.waitForText("Find:"); !r) return r;
    s.type(needle);
    if (auto r = s.keys("<M-e> <wait:[x] Edge file><M-i> <wait:[x] List><Enter>"); !r) return r;
    return s.waitForText("Thread started, the results will be added to marklist (alt-k,l)");
}

const Millis listTime{120000}; // 1 GiB under the thread sanitizer on a busy machine

} // namespace

// The list runs while the user moves and types; it ends with a mark on every
// offset grep finds, in file order, and the marks file keeps them all.
TEST(HitList, MarksTheOffsetsGrepFindsWhileTheUserEdits) {
    TempDir dir;
    const int64_t size = int64_t(1) << 30;
    const std::string big = dir.file("big");
    writeSparse(big, size, plantedOffsets(size));
    const std::vector<int64_t> expected = grepOffsets(big);
    ASSERT_GT(expected.size(), 300u);
    {
        PtySession s({ZUB_BINARY, "big"}, withKeys(dir));
        ASSERT_TRUE(s.waitForOutput("big"));
        ASSERT_TRUE(startList(s));
        // The editor answers at once: a move and typing in the text column.
        s.press("Down");
        s.type("typed");
        ASSERT_TRUE(s.waitForText("typed")) << s.snapshot();
        s.press("Up");
        const std::string done =
            "Hit list done: " + std::to_string(expected.size()) + " hits added to marklist";
        ASSERT_TRUE(s.waitForText(done, listTime)) << s.snapshot();
        s.press("C-n");
        ASSERT_TRUE(s.waitForText("Save Marks"));
        s.type("hits.zubm");
        s.press("Enter");
        ASSERT_TRUE(s.waitForText("Marks saved to " + dir.file("hits.zubm")));
        s.press("M-x");
        ASSERT_TRUE(s.waitForText("before leaving? (y/n/c)"));
        s.type("n");
        EXPECT_EQ(s.waitExit().code, 0);
    }
    EXPECT_EQ(markOffsets(readFile(dir.file("hits.zubm"))), expected);

    PtySession s({ZUB_BINARY, "big"}, withKeys(dir));
    ASSERT_TRUE(s.waitForOutput("big"));
    s.press("C-o");
    ASSERT_TRUE(s.waitForText("Save Marks"));
    s.type("hits.zubm");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  hits.zubm"));
    s.press("Enter");
    ASSERT_TRUE(s.waitForText(std::to_string(expected.size()) + " marks added"));
    // The marks read back are the hits: the next mark is the first one.
    s.press("Tab");
    char first[16];
    std::snprintf(first, sizeof first, "%010lld", static_cast<long long>(expected.front()));
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, first)) << s.snapshot();
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A list over a 1 TiB hole without hits runs for minutes, far longer than
// the keys take however fast the machine: the search key asks, "c" lets it
// go on, "s" stops it. A list also ends with its editor: closing it (the
// next file argument opens) and quitting. A hole costs no disk.
TEST(HitList, StopsFromTheSearchKeyAndWithTheEditor) {
    TempDir dir;
    writeSparse(dir.file("huge"), int64_t(1) << 40, {}, false);
    writeSparse(dir.file("second"), int64_t(1) << 40, {}, false);
    PtySession s({ZUB_BINARY, "huge", "second"}, withKeys(dir));
    ASSERT_TRUE(s.waitForOutput("huge"));
    ASSERT_TRUE(startList(s));
    s.press("F3");
    ASSERT_TRUE(s.waitForText("Already searching for " + needle));
    const std::string question = "Searching for " + needle + " press (s)top/(c)ontinue:";
    s.press("M-s");
    ASSERT_TRUE(s.waitForText(question));
    s.type("c");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains(question); }, "the question answered"));
    s.press("M-s");
    ASSERT_TRUE(s.waitForText(question)) << "still running after c";
    s.type("s");
    ASSERT_TRUE(s.waitForText("Hit list stopped: 0 hits added to marklist")) << s.snapshot();

    // The dialog keeps the text and the ticks: Enter starts the list again.
    ASSERT_TRUE(s.keys("<M-s><wait:[x] List><wait:Find:   " + needle + "><Enter>"));
    ASSERT_TRUE(s.waitForText("Thread started"));
    s.press("M-c");
    ASSERT_TRUE(s.waitForOutput("second")) << s.snapshot();
    ASSERT_TRUE(startList(s));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
