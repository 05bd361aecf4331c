// The editor side: the datatype-text search over a 4-byte decimal column
// (all shifts, the smallest offset winning, the winner's registers kept),
// the boundaries filter, the choice of engine in findfirst, failures and an
// interrupt recorded during a text search.
#include <gtest/gtest.h>
#include <regex.h>

#include <csignal>
#include <cstring>
#include <random>

#include "core/signal_state.h"
#include "datatypes/ascii.h"
#include "datatypes/digit.h"
#include "datatypes/empty.h"
#include "harness/fake_editor.h"
#include "search/engines/editor_search.h"
#include "search_fixture.h"

namespace {

void putvalue(Bytes& b, int64_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[size_t(at + i)] = uint8_t(v >> (8 * i));
}

// Offsets o whose 4-byte little-endian value, written in 10 decimal digits,
// contains digits.
Offsets decimalhits(const Bytes& b, const std::string& digits, int64_t start = 0) {
    Offsets out;
    for (int64_t o = start; o + 4 <= int64_t(b.size()); ++o) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | b[size_t(o + i)];
        char text[16];
        std::snprintf(text, sizeof text, "%010u", v);
        if (std::strstr(text, digits.c_str())) out.push_back(o);
    }
    return out;
}

struct TextSearch {
    TextSearch(const Bytes& bytes, int block, uint32_t flags, int columnbytes = 4)
        : file(bytes, block), digit(&editor, 10, 4), ctx{*file.mem,
                                                         state,
                                                         columnbytes,
                                                         0,
                                                         {},
                                                         [this](const char* t) { shown.emplace_back(t); }} {
        editor.size = int64_t(bytes.size());
        file.mem->searchflags = flags;
    }
    Offsets chain(int64_t start, const std::string& expr) {
        ctx.searchtext = expr;
        Offsets hits;
        int64_t h = findfirst(ctx, digit, start, nullptr, 0);
        while (h != NOTFOUND) {
            hits.push_back(h);
            h = findnext(ctx);
        }
        return hits;
    }
    FakeEditor editor;
    SearchFile file;
    Digit digit;
    SearchState state;
    std::vector<std::string> shown;
    SearchContext ctx;
};

const uint32_t forwardText = SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE;

TEST(TextSearch, DecimalColumnFindsNumbersAtEveryShift) {
    std::mt19937 rng(5);
    Bytes bytes(3000, 0);
    // Numbers at offsets of every remainder, some across chunk boundaries.
    for (int64_t at : {5, 62, 63, 64, 127, 130, 1001, 2046, 2047, 2995})
        putvalue(bytes, at, 4711000 + uint32_t(rng() % 1000));
    for (int block : {16, 64, 2048}) {
        SCOPED_TRACE("block " + std::to_string(block));
        TextSearch t(bytes, block, forwardText);
        EXPECT_EQ(t.chain(0, "4711"), decimalhits(bytes, "4711"));
        EXPECT_EQ(t.chain(100, "4711"), decimalhits(bytes, "4711", 100));
    }
}

TEST(TextSearch, SmallestOffsetWinsAndKeepsItsRegisters) {
    Bytes bytes(64, 0);
    // Shift 1 holds the earlier match (4 digits long); shift 3, tried later,
    // a later and longer one.
    putvalue(bytes, 9, 4771);
    putvalue(bytes, 19, 47771);
    TextSearch t(bytes, 2048, forwardText);
    t.ctx.searchtext = "47\\+1";
    EXPECT_EQ(findfirst(t.ctx, t.digit, 0, nullptr, 0), 9);
    ASSERT_NE(t.file.mem->regs, nullptr);
    EXPECT_EQ(t.file.mem->regs->end[0] - t.file.mem->regs->start[0], 4);
    EXPECT_EQ(findnext(t.ctx), 19);
    EXPECT_EQ(t.file.mem->regs->end[0] - t.file.mem->regs->start[0], 5);
    EXPECT_EQ(findnext(t.ctx), NOTFOUND);
}

TEST(TextSearch, BoundariesKeepTheItemGrid) {
    Bytes bytes(64, 0);
    putvalue(bytes, 5, 4711);  // off the grid of 4
    putvalue(bytes, 12, 4711); // on it
    putvalue(bytes, 22, 4711); // on the grid of 2 only
    {
        TextSearch t(bytes, 16, forwardText | SEARCH_BOUNDARIES);
        EXPECT_EQ(t.chain(0, "4711"), (Offsets{12}));
    }
    {
        // A grid with phase 1 (the screen starts at offset 1).
        TextSearch t(bytes, 16, forwardText | SEARCH_BOUNDARIES);
        t.ctx.screenstart = 1;
        EXPECT_EQ(t.chain(0, "4711"), (Offsets{5}));
    }
    {
        // A column of 2-byte items: the step differs from the datatype's
        // item size, so every second offset is tried item by item.
        TextSearch t(bytes, 16, forwardText | SEARCH_BOUNDARIES, 2);
        EXPECT_EQ(t.chain(0, "4711"), (Offsets{12, 22}));
    }
}

TEST(TextSearch, ByteSearchBoundariesSkipUnalignedHits) {
    FakeEditor editor;
    Ascii ascii(&editor);
    SearchFile f(bytesOf("xxab----ab--xab-ab"), 3);
    SearchState state;
    SearchContext ctx{*f.mem, state, 4, 0, {}, {}};
    f.mem->searchflags = SEARCH_FORWARD | SEARCH_CASE | SEARCH_BOUNDARIES;
    Offsets hits;
    for (int64_t h = findfirst(ctx, ascii, 0, reinterpret_cast<const unsigned char*>("ab"), 2);
         h != NOTFOUND; h = findnext(ctx))
        hits.push_back(h);
    EXPECT_EQ(hits, (Offsets{8, 16}));
    // Backward, with the grid in phase 1 (record offset 1).
    state.searchrecordoffset = 1;
    f.mem->searchflags = SEARCH_CASE | SEARCH_BOUNDARIES;
    hits.clear();
    for (int64_t h = findfirst(ctx, ascii, 17, reinterpret_cast<const unsigned char*>("ab"), 2);
         h != NOTFOUND; h = findnext(ctx))
        hits.push_back(h);
    EXPECT_EQ(hits, (Offsets{13}));
}

TEST(TextSearch, FindFirstChoosesTheEngine) {
    FakeEditor editor;
    SearchFile f(bytesOf("a1b 12 ab"), 2048);
    SearchState state;
    SearchContext ctx{*f.mem, state, 1, 0, "ignored", {}};
    f.mem->searchflags = forwardText;
    // A plain ASCII column: the raw expression engine on the pattern bytes.
    Ascii ascii(&editor);
    EXPECT_EQ(findfirst(ctx, ascii, 0, reinterpret_cast<const unsigned char*>("[0-9][0-9]"), 10),
              4);
    ASSERT_TRUE(state.searchpart);
    EXPECT_TRUE(plainascii(*state.searchpart));
    // An ASCII datatype with two bytes per item is not plain: the text engine
    // runs with the typed text, whatever the pattern holds.
    Ascii wide(&editor);
    ASSERT_GT(wide.setbytes(2), 0);
    // With the shift of one byte the items read "1b", " 1"...: the match
    // begins in the item at offset 1, which is the hit.
    ctx.searchtext = "b ";
    EXPECT_EQ(findfirst(ctx, wide, 0, reinterpret_cast<const unsigned char*>("zzz"), 3), 1);
    EXPECT_FALSE(plainascii(*state.searchpart));
}

TEST(TextSearch, FailuresGiveNotFound) {
    TextSearch t(Bytes(16, 0), 2048, forwardText);
    EXPECT_EQ(t.chain(0, ""), Offsets{});
    EXPECT_TRUE(t.shown.empty());
    regexerror = nullptr;
    EXPECT_EQ(t.chain(0, "0\\{2"), Offsets{});
    EXPECT_EQ(t.shown, std::vector<std::string>{"failure"});
    ASSERT_NE(regexerror, nullptr);
    regexerror = nullptr;
    // A datatype whose items show no characters has no text to match.
    Empty blank(&t.editor, 4, "");
    blank.apart = 0;
    t.ctx.searchtext = "x*";
    EXPECT_EQ(findfirst(t.ctx, blank, 0, nullptr, 0), NOTFOUND);
    // An empty file, and a start at the end.
    TextSearch empty(Bytes{}, 16, forwardText);
    EXPECT_EQ(empty.chain(0, "0"), Offsets{});
    TextSearch end(Bytes(16, 0), 16, forwardText);
    EXPECT_EQ(end.chain(16, "0"), Offsets{});
}

TEST(TextSearch, RecordedSignalAbandonsTheSearchAndIsLeftForTheKeyLoop) {
    Bytes bytes(20000, 0);
    putvalue(bytes, 15000, 4711);
    TextSearch t(bytes, 64, forwardText);
    // An interrupt recorded while the search runs ends it after the chunk;
    // the signal stays recorded for the key loop to take up.
    recordSignal(SIGINT);
    t.ctx.searchtext = "4711";
    EXPECT_EQ(findfirst(t.ctx, t.digit, 0, nullptr, 0), NOTFOUND);
    EXPECT_EQ(takePendingSignal(), SIGINT);
    // Nothing recorded: the search goes on to the hit.
    EXPECT_EQ(findfirst(t.ctx, t.digit, 0, nullptr, 0), 15000);
    // In the hit-list thread a recorded signal belongs to the user-interface
    // thread and is left alone.
    t.file.mem->threadsearching = 1;
    recordSignal(SIGINT);
    EXPECT_EQ(findfirst(t.ctx, t.digit, 0, nullptr, 0), 15000);
    EXPECT_EQ(takePendingSignal(), SIGINT);
    t.file.mem->threadsearching = 0;
}

} // namespace
