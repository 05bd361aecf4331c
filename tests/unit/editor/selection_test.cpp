// Selections over items of several bytes, the copy buffer, and the text a
// selection is saved as and read back from, on an editor without a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/pending_message.h"
#include "datatypes/digit.h"
#include "editor/copy_buffer.h"
#include "editor/shown_text.h"
#include "test_editor.h"

namespace {

Bytes counting(int n) {
    Bytes b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        b[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return b;
}

std::string textOf(const Bytes& b) { return std::string(b.begin(), b.end()); }

class SelectionTest : public testing::Test {
  protected:
    // An editor on bytes with a hexadecimal column of itemsize-byte items
    // active, the whole file on one screen.
    std::unique_ptr<TestEditor> open(const Bytes& bytes, int itemsize = 4, int perline = 16) {
        path = dir.write("f", bytes);
        auto e = std::make_unique<TestEditor>(path, perline, 256 / perline);
        e->usecolumn(new Digit(e.get(), 16, itemsize));
        return e;
    }
    // Anchor at item offset a, cursor at c.
    static void select(TestEditor& e, int64_t a, int64_t c) {
        e.cursorto(a);
        e.setselect();
        e.cursorto(c);
    }
    TempDir dir;
    std::string path;
};

} // namespace

TEST_F(SelectionTest, RangeRunsOverWholeItemsFromAnchorToCursorCutAtTheEnd) {
    struct {
        int size;
        int64_t anchor, cursor, start, length;
    } const cases[] = {
        {200, 100, 92, 92, 12},  // three items, the cursor's below the anchor
        {200, 92, 100, 92, 12},  // the same from the other end
        {200, 92, 94, 92, 4},    // inside the anchor's item: that item
        {102, 96, 100, 96, 6},   // the last item passes the end: cut there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.anchor) + " to " + std::to_string(c.cursor));
        auto e = open(counting(c.size));
        select(*e, c.anchor, c.cursor);
        int64_t start = -1;
        EXPECT_EQ(e->selectionrange(start), c.length);
        EXPECT_EQ(start, c.start);
        EXPECT_FALSE(e->isselected(c.start - 1));
        EXPECT_TRUE(e->isselected(c.start));
        EXPECT_TRUE(e->isselected(c.start + c.length - 1));
        EXPECT_FALSE(e->isselected(c.start + c.length));
        EXPECT_EQ(copybuffer.lastselecteditor, e.get());
    }
    EXPECT_EQ(copybuffer.lastselecteditor, nullptr) << "closing the editor forgets it";
}

TEST(SelectionAlone, NoAnchorOrNothingLeftInTheFileSelectsNothing) {
    Selection none;
    int64_t start = -1;
    EXPECT_EQ(none.range(10, 4, 100, start), 0);
    EXPECT_EQ(start, 0);
    Selection past;
    past.selectanchor = 120;  // left beyond the end of a truncated file
    EXPECT_EQ(past.range(124, 4, 100, start), 0);
    EXPECT_FALSE(past.holds(120, 124, 4, 100));
}

TEST_F(SelectionTest, SetSelectAgainEndsTheSelection) {
    auto e = open(counting(64));
    select(*e, 8, 20);
    e->screenvalid = true;
    e->setselect();
    int64_t start;
    EXPECT_EQ(e->selectionrange(start), 0);
    EXPECT_FALSE(e->isselected(8));
    EXPECT_FALSE(e->screenvalid) << "the highlight is drawn away";
}

TEST_F(SelectionTest, CopiedItemsPasteOverTheCursorAndUndoInOneStep) {
    auto e = open(counting(200));
    select(*e, 100, 92);
    ASSERT_EQ(e->copyselect(), 0);
    EXPECT_STREQ(pendingMessage(), "Copied");
    EXPECT_EQ(copybuffer.copylength, 12);
    e->setselect();
    e->cursorto(6);  // inside the item at 4
    ASSERT_EQ(e->pastselect(), 0);
    Bytes want = counting(200);
    std::copy(want.begin() + 92, want.begin() + 104, want.begin() + 4);
    EXPECT_EQ(e->content(), want);
    EXPECT_EQ(e->screenstart + e->cursoroffset, 12) << "on the item of the last byte written";
    e->undo();
    EXPECT_EQ(e->content(), counting(200));
}

TEST_F(SelectionTest, PasteNearTheEndWritesUpToTheEnd) {
    auto e = open(counting(20));
    select(*e, 0, 8);
    ASSERT_EQ(e->copyselect(), 0);
    e->setselect();
    e->cursorto(16);
    ASSERT_EQ(e->pastselect(), 0);
    Bytes want = counting(20);
    std::copy(want.begin(), want.begin() + 4, want.begin() + 16);
    EXPECT_EQ(e->content(), want);
    EXPECT_EQ(e->screenstart + e->cursoroffset, 16);
}

TEST_F(SelectionTest, CopyWithoutSelectionKeepsTheOldBuffer) {
    auto e = open(counting(32));
    select(*e, 0, 4);
    ASSERT_EQ(e->copyselect(), 0);
    e->setselect();
    EXPECT_EQ(e->copyselect(), -1);
    EXPECT_STREQ(pendingMessage(), "No selection");
    EXPECT_EQ(e->bells, 1);
    EXPECT_EQ(copybuffer.copylength, 8);
    EXPECT_EQ(Bytes(copybuffer.bytes.begin(), copybuffer.bytes.end()), Bytes(counting(8)));
    ASSERT_NE(copybuffer.copydatatype, nullptr);
    EXPECT_EQ(copybuffer.copydatatype->filebytes, 4) << "a clone of the column copied from";
}

TEST(CopyMemory, SmallCopiesAlwaysFitHugeOnesNot) {
    EXPECT_TRUE(copyfitsmemory(254094, 2048));
    EXPECT_FALSE(copyfitsmemory(INT64_MAX / 4, 2048));
}

TEST_F(SelectionTest, ShownTextIsLinesOfItemsEndingInCrLf) {
    // 8 bytes a row: two 4-byte items a line, then the short last line.
    auto e = open(counting(16), 4, 8);
    select(*e, 0, 8);
    const std::string out = dir.file("shown.txt");
    const std::string want = "03020100 07060504 \r\n0B0A0908 \r\n";
    EXPECT_EQ(e->saveshowntext(out.c_str()), int64_t(want.size()));
    EXPECT_EQ(textOf(readFile(out)), want);
    EXPECT_STREQ(pendingMessage(), ("Selection saved in " + out).c_str());
}

// Long enough for the bytes to be read, and the text written, in several
// chunks: read back into a file of zeros, the text gives the same bytes.
TEST_F(SelectionTest, LongShownTextReadBackGivesTheSameBytes) {
    Bytes bytes(40002);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    auto e = open(bytes);
    select(*e, 0, 39996);
    const std::string out = dir.file("long.txt");
    ASSERT_GT(e->saveshowntext(out.c_str()), 0);
    const Bytes text = readFile(out);
    const std::string zeros = dir.write("zeros", Bytes(40002, 0));
    TestEditor back(zeros);
    back.usecolumn(new Digit(&back, 16, 4));
    ASSERT_EQ(back.readshowntext(reinterpret_cast<const char*>(text.data()), int64_t(text.size())), 0);
    Bytes want = bytes;
    want[40000] = want[40001] = 0;  // no whole item there: not selected
    EXPECT_EQ(back.content(), want);
}

TEST_F(SelectionTest, ShownTextRangeFollowsTheAnchorsGrid) {
    struct {
        int64_t c, a, s, size, first, length;
    } const cases[] = {
        {92, 100, 4, 200, 92, 12},
        {90, 100, 4, 200, 88, 16},  // a cursor off the grid goes back to it
        {2, 5, 4, 200, 1, 8},       // back past 0: the grid point after
        {92, 100, 4, 102, 92, 8},   // the anchor's item passes the end
        {100, 92, 4, 200, 92, 12},
        {100, 92, 4, 102, 92, 8},   // the cursor's item passes the end
        {92, 92, 4, 94, 92, 0},     // no full item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.c) + " " + std::to_string(c.a) + " " + std::to_string(c.size));
        const ItemRange r = shownrange(c.c, c.a, c.s, c.size);
        EXPECT_EQ(r.length, c.length);
        if (c.length > 0) {
            EXPECT_EQ(r.first, c.first);
        }
    }
}

TEST_F(SelectionTest, ShownTextRefusesWithoutAFullItem) {
    auto e = open(counting(10));
    select(*e, 8, 8);  // the item at 8 has only two bytes
    const std::string out = dir.file("none.txt");
    EXPECT_EQ(e->saveshowntext(out.c_str()), -3);
    EXPECT_STREQ(pendingMessage(), "No full item in selection");
    e->setselect();
    EXPECT_EQ(e->saveshowntext(out.c_str()), -1);
}

TEST_F(SelectionTest, ReadShownTextGoesOnWhereEachLineStopped) {
    auto e = open(Bytes(24, '.'));
    e->cursorto(4);
    // Two items, a line whose item does not parse (nothing written), one
    // item with bare LF, then a line shorter than its item.
    const std::string text = "44434241 48474645 \r\n??\r\n4c4b4a49\n4d\r\n";
    ASSERT_EQ(e->readshowntext(text.data(), int64_t(text.size())), 0);
    Bytes want(24, '.');
    const std::string written = "ABCDEFGHIJKLM";
    std::copy(written.begin(), written.end(), want.begin() + 4);
    want[17] = want[18] = want[19] = 0;  // "4d" is the whole value 0x4d
    EXPECT_EQ(e->content(), want);
    EXPECT_EQ(e->screenstart + e->cursoroffset, 16) << "on the last item written";
    EXPECT_EQ(e->modified, 1);
    e->undo();
    EXPECT_EQ(e->content(), Bytes(24, '.')) << "one step undoes the whole read";
}

TEST_F(SelectionTest, ReadShownTextStopsAtTheEndOfTheFile) {
    auto e = open(Bytes(10, '.'));
    const std::string text = "44434241 48474645 4c4b4a49\r\n";
    ASSERT_EQ(e->readshowntext(text.data(), int64_t(text.size())), 0);
    EXPECT_EQ(textOf(e->content()), "ABCDEFGH..") << "the two bytes left hold no whole item";
}

TEST(TextLine, EndsAtLfWithoutTheCrsBeforeIt) {
    struct {
        const char* text;
        int64_t from, length, next;
    } const cases[] = {
        {"ab\r\ncd", 0, 2, 4}, {"ab\r\ncd", 4, 2, 6}, {"ab\r\r\nc", 0, 2, 5},
        {"\nx", 0, 0, 1},      {"ab\r", 0, 3, 3},     {"a\rb\n", 0, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t next = -1;
        EXPECT_EQ(textline(c.text, int64_t(std::string(c.text).size()), c.from, next), c.length);
        EXPECT_EQ(next, c.next);
    }
}
