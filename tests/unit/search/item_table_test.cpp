// The datatype-text search with item tables against the same search making
// the text of every item (useitemtables off), the present engine and the
// oracle: random files with planted values, the datatypes a table answers
// and some it does not, every shift and the boundaries grid, block sizes 1,
// 7 and 2048. Hits, the order they come in and the match in the registers
// must be the same.
#include <gtest/gtest.h>
#include <regex.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/signed.h"
#include "harness/fake_editor.h"
#include "search/engines/editor_search.h"
#include "search/engines/item_table.h"
#include "search_fixture.h"

namespace {

// One hit and where its match lies in its item's text.
struct Hit {
    int64_t offset;
    regoff_t initem; // registers' start modulo the item's text width
    regoff_t length;
    bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Hit& h) {
    return os << "{" << h.offset << " at " << h.initem << " len " << h.length << "}";
}

// Every hit of expr from start, as findfirst and findnext give them.
std::vector<Hit> chain(SearchFile& file, uint32_t flags, ScreenPart& part, int columnbytes,
                       int64_t screenstart, const std::string& expr, bool tables) {
    useitemtables = tables;
    file.mem->searchflags = flags;
    SearchState state;
    SearchContext ctx{*file.mem, state, columnbytes, screenstart, expr, {}};
    std::vector<Hit> hits;
    const int w = part.width + part.apart;
    int64_t h = findfirst(ctx, part, 0, nullptr, 0);
    while (h != NOTFOUND && hits.size() < 5000) {
        const re_registers& r = *file.mem->regs;
        hits.push_back({h, r.start[0] % w, r.end[0] - r.start[0]});
        h = findnext(ctx);
    }
    useitemtables = true;
    return hits;
}

// A random file of n bytes with the value of each of values (little-endian,
// itembytes bytes) planted at random offsets, some of them side by side.
Bytes plantedfile(std::mt19937& rng, size_t n, const std::vector<uint64_t>& values, int itembytes) {
    Bytes b(n);
    for (auto& c : b)
        c = uint8_t(rng());
    for (int k = 0; k < 40; ++k) {
        const uint64_t v = values[size_t(k) % values.size()];
        size_t at = rng() % (n - size_t(itembytes));
        if (k % 8 == 7) at = std::min(n - size_t(itembytes), size_t(rng() % 8)); // near the start
        for (int i = 0; i < itembytes; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    return b;
}

struct Case {
    std::string name;
    std::function<ScreenPart*(DatatypeEditor*)> make;
    int columnbytes;                // the column's item size (a record's for a member)
    std::vector<uint64_t> planted;  // values put into the file
    std::vector<std::string> exprs; // expressions searched for
    bool tabled;                    // a table answers the first expression
};

// {2-byte hex, 4-byte decimal, 1-byte Ascii}.
Contains* widerecord(DatatypeEditor* e) {
    Contains* c = new Contains(e);
    c->insert(new Digit(e, 16, 2), -1);
    c->insert(new Digit(e, 10, 4), -1);
    c->insert(new Ascii(e), -1);
    c->recompute();
    return c;
}

Contains* record(DatatypeEditor* e) {
    Contains* c = new Contains(e);
    c->insert(new Digit(e, 10, 4), -1);
    c->insert(new Ascii(e), -1);
    c->recompute();
    return c;
}

std::vector<Case> cases() {
    return {
        {"decimal4",
         [](DatatypeEditor* e) { return new Digit(e, 10, 4); },
         4,
         {305419896, 4711, 4294967295u},
         {"0305419896", "305419896", "4967295", "0000004711", "47", "4711"},
         true},
        {"hex2",
         [](DatatypeEditor* e) { return new Digit(e, 16, 2); },
         2,
         {0xAB0F, 0x0FAB, 0xFFFF},
         {"AB", "ab", "0F", "FAB", "F"},
         true},
        {"octal3",
         [](DatatypeEditor* e) { return new Digit(e, 8, 3); },
         3,
         {012345670, 077777777},
         {"12345670", "234567", "7777"},
         true},
        {"signed2",
         [](DatatypeEditor* e) {
             auto* s = new Signed(e);
             s->setbytes(2);
             return s;
         },
         2,
         {uint16_t(-1234), 1234, 32767},
         {"-01234", "1234", "-", "327"},
         true},
        {"signed4",
         [](DatatypeEditor* e) { return new Signed(e); },
         4,
         {uint32_t(-305419896), 305419896},
         {"-0305419896", "305419896"},
         false},
        // The member of a record, searched in the record's column.
        {"recordmember",
         [](DatatypeEditor* e) { return new Digit(e, 10, 4); },
         5,
         {305419896, 4711},
         {"0305419896", "305419896", "0000004711"},
         true},
        // The record itself: the tables of its members.
        {"record",
         [](DatatypeEditor* e) { return record(e); },
         5,
         {305419896},
         {"0305419896", "305419896"},
         true},
        {"widerecord",
         [](DatatypeEditor* e) { return widerecord(e); },
         7,
         {0xABCD | uint64_t(305419896) << 16 | uint64_t('x') << 48},
         {"ABCD", "305419896", "x", "X", "CD0"},
         true},
    };
}

} // namespace

TEST(ItemTables, SameHitsAsTheTextOfEveryItem) {
    std::mt19937 rng(11);
    const uint32_t forward = SEARCH_REGEX | SEARCH_FORWARD;
    for (const Case& c : cases()) {
        FakeEditor editor;
        std::unique_ptr<ScreenPart> part(c.make(&editor));
        {
            const std::string& e = c.exprs.front();
            auto table = builditemtable(*part, reinterpret_cast<const unsigned char*>(e.data()),
                                        int32_t(e.size()), true);
            EXPECT_EQ(table != nullptr, c.tabled) << c.name;
        }
        for (int block : {1, 7, 2048}) {
            // Blocks of one byte are read one system call each: a smaller file.
            const Bytes bytes =
                plantedfile(rng, block == 1 ? 800 : 3000, c.planted, part->filebytes);
            editor.size = int64_t(bytes.size());
            SearchFile file(bytes, block);
            for (uint32_t mode :
                 {SEARCH_CASE, 0u, SEARCH_CASE | SEARCH_BOUNDARIES, SEARCH_BOUNDARIES})
                for (int64_t screenstart : {0, 3})
                    for (const std::string& e : c.exprs) {
                        SCOPED_TRACE(c.name + " block " + std::to_string(block) + " mode " +
                                     std::to_string(mode) + " screen " +
                                     std::to_string(screenstart) + " " + e);
                        const auto fast =
                            chain(file, forward | mode, *part, c.columnbytes, screenstart, e, true);
                        const auto slow = chain(file, forward | mode, *part, c.columnbytes,
                                                screenstart, e, false);
                        EXPECT_EQ(fast, slow);
                        if (e == c.exprs.front() && mode == SEARCH_CASE) {
                            EXPECT_FALSE(fast.empty()) << "the planted values are found";
                        }
                    }
        }
    }
}

// The planted values are found (the comparison above would also hold if
// both found nothing), and items that cross the end of the file are not.
TEST(ItemTables, FindPlantedValuesAndNothingPastTheEnd) {
    FakeEditor editor;
    Digit d(&editor, 10, 4);
    Bytes bytes(64, 0);
    for (int i = 0; i < 4; ++i)
        bytes[size_t(9 + i)] = uint8_t(305419896u >> (8 * i));
    for (int i = 0; i < 3; ++i) // its first three bytes at 61: the item is cut off
        bytes[size_t(61 + i)] = uint8_t(305419896u >> (8 * i));
    editor.size = int64_t(bytes.size());
    SearchFile file(bytes, 7);
    const auto hits =
        chain(file, SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE, d, 4, 0, "305419896", true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], (Hit{9, 1, 9}));
}

// Expressions a table cannot stand for are searched in the text.
TEST(ItemTables, OnlyPlainLiteralsWithoutBlanks) {
    FakeEditor editor;
    Digit d(&editor, 10, 4);
    for (const char* e : {"47.1", "47\\+", "^47", "4 7", "[0-9]", "47$", "a\\|b"})
        EXPECT_EQ(
            builditemtable(d, reinterpret_cast<const unsigned char*>(e), int32_t(strlen(e)), true),
            nullptr)
            << e;
    // Too many values hold a short literal in a 4-byte number.
    EXPECT_EQ(builditemtable(d, reinterpret_cast<const unsigned char*>("47"), 2, true), nullptr);
}
