// The scrolling list and the text field, as widgets in a running dialog
// and as the stand-alone list selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "harness/screen_harness.h"
#include "ui/dialog_loop.h"
#include "ui/list_select.h"

namespace {

const std::string down = "\033[B", up = "\033[A", pgdn = "\033[6~", pgup = "\033[5~",
                  home = "\033[1~", end = "\033[4~", right = "\033[C", left = "\033[D",
                  del = "\033[3~";

std::string times(int n, const std::string& key) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += key;
    return s;
}

// Makes n names such as e00, e01 and e12. The leading zero keeps byte order equal to number order
// up to e99, which prefix search relies on.
struct Names {
    explicit Names(int n) {
        for (int i = 0; i < n; ++i)
            text.push_back((i < 10 ? "e0" : "e") + std::to_string(i));
        // Pointers are taken only once text is complete, since a growing vector may move its
        // strings and leave earlier pointers dangling.
        for (auto& t : text)
            ptrs.push_back(t.c_str());
    }
    std::vector<std::string> text;
    std::vector<const char*> ptrs;
};

class ListDialog : public DialogScreen {};

// The list shows 5 rows. Six downs from entry 0 reach entry 6, which must be in the last row, so
// the first shown is 6 - 4 = 2. Page down then moves both by 4, to 10 and 6. Opened on entry 19,
// the list starts at 17, and three ups scroll it to 16.
TEST_F(ListDialog, MovementKeysScrollTheList) {
    Names names(20);
    struct Case {
        std::string keys;
        int current;
        int chosen, first;
    } cases[] = {
        {times(4, down), 0, 4, 0},
        {times(6, down), 0, 6, 2},       // scrolls one row per key past the bottom
        {times(6, down) + pgdn, 0, 10, 6},
        {times(6, down) + end, 0, 19, 15},
        {end + home, 0, 0, 0},
        {pgup + up, 0, 0, 0},            // nothing above the first entry
        {times(3, up), 19, 16, 16},      // opened on the last entry, in the middle
        {end + times(5, up), 10, 14, 14},
        {pgdn + pgdn + pgdn + pgdn + pgdn + pgdn, 0, 19, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + " from " + std::to_string(c.current));
        int out = -1;
        Dialog d;
        // The dialog hands back the widget, which stays readable after run because d is still in
        // scope.
        auto* list = d.add<itemlist>("~Files", names.ptrs.data(), 20, 1, 2, &out, c.current, 5, 10);
        Window* w = open(c.keys + "\r");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(d.run(0), 1);
        EXPECT_EQ(out, c.chosen);
        EXPECT_EQ(list->list().firstShown(), c.first);
        EXPECT_EQ(windowRow(w, 2), "   " + names.text[c.first]);
        // The label is on row 1 and entries start on row 2. With entry 6 chosen and 2 shown first,
        // e06 is expected on row 6.
        EXPECT_EQ(windowRow(w, 2 + c.chosen - c.first), "   " + names.text[c.chosen]);
    }
}

TEST_F(ListDialog, ListOpensWithTheCurrentEntryInTheMiddle) {
    Names names(20);
    // With 9 rows the middle is row 4, so entry 19 puts 15 at the top.
    ListView v(names.ptrs.data(), 20, 19, 9, 10, 0, 1);
    EXPECT_EQ(v.firstShown(), 15);
    EXPECT_EQ(v.cursorRow(), 4);
    // A list without entries takes a start index of 3 and a move without touching the null array,
    // and its choice stays 0.
    ListView empty(nullptr, 0, 3, 9, 10, 0, 1);
    empty.move(5);
    EXPECT_EQ(empty.chosen(), 0);
}

// For "abd" the entries aa, ab and abc are all less, so the choice is b at index 3. In byte order
// "Beta" is less than "b" because capitals come first, which leaves gamma; with byte order off,
// case is ignored and Beta is found.
TEST_F(ListDialog, TypingJumpsToTheFirstEntryNotLessThanThePrefix) {
    const char* sorted[] = {"aa", "ab", "abc", "b", "ba"};
    const char* mixed[] = {"alpha", "Beta", "gamma"};
    struct Case {
        const char* const* entries;
        int byteOrder;
        std::string keys;
        int chosen;
        std::string prefix;
    } cases[] = {
        {sorted, 1, "ab", 1, "ab"},
        {sorted, 1, "abd", 3, "abd"},
        {sorted, 1, "a" + down + "b", 3, "b"},  // a cursor key restarts the prefix
        {sorted, 1, "z", 4, "z"},               // past every entry: the last one
        {mixed, 1, "b", 2, "b"},                // "Beta" sorts before "b" by bytes
        {mixed, 0, "b", 1, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        int out = -1;
        Dialog d;
        // The entry count follows from which array the case points to.
        auto* list = d.add<itemlist>("~List", c.entries, c.entries == sorted ? 5 : 3, 1, 2, &out,
                                     0, 4, 10);
        list->setByteOrder(c.byteOrder);
        // Escape ends the dialog without storing, so the checks look at the list's own state
        // instead of out.
        ASSERT_NE(open(c.keys + "\033"), nullptr);
        EXPECT_EQ(d.run(0), 0);
        EXPECT_EQ(list->list().chosen(), c.chosen);
        EXPECT_EQ(list->list().prefix(), c.prefix);
    }
}

// Every case opens on entry 12 of 30. Typing "e2" jumps to e20, the first name not less than it.
TEST_F(ListDialog, SelectionDialogChoosesCancelsAndAsksForHelp) {
    Names names(30);
    struct Case {
        std::string keys;
        int result, help;
    } cases[] = {
        {"\r", 12, 0},
        {down + down + "\r", 14, 0},
        {"e2\r", 20, 0},
        {"\033", listCancelled, 0},
        {"\014", listResized, 0},
        {down + "\033OP", 13, 1},  // F1 chooses the entry and asks for its help
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        screen.type(c.keys);
        // Starts at -1 so that a help flag of 0 must have been written by the call.
        int help = -1;
        EXPECT_EQ(selectFromList("Pick one", names.ptrs.data(), 30, 12, &help, 20, 10), c.result);
        EXPECT_EQ(help, c.help);
    }
    // The window of the last case is still open. Its one step down, from 12 to 13, did not scroll,
    // so the top entry is the one from opening.
    Window* w = dialogWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(windowRow(w, 0), " Pick one");
    EXPECT_EQ(windowRow(w, 1), " e08");  // 12 - (10 - 1) / 2
    screen.type("\r");
    // No entries means a cancel even with Enter queued, and the help pointer may be null.
    EXPECT_EQ(selectFromList("None", nullptr, 0, 0, nullptr, 20, 10), listCancelled);
}

class FieldDialog : public DialogScreen {};

// A field is fresh until its first key. Typing, Delete or an unrelated key then drops the old
// text, while cursor keys, backspace and Ctrl-U work on it. Ctrl-U deletes what is before the
// cursor: after three rights in "hello", "lo" is left. Capacity includes the closing zero, so 6
// leaves room for five characters.
TEST_F(FieldDialog, EditingKeysChangeTheText) {
    struct Case {
        const char* initial;
        std::string keys;
        int capacity;
        const char* stored;
    } cases[] = {
        {"hello", "X", 16, "X"},  // typing into a fresh field replaces it
        {"hello", right + "X", 16, "hXello"},
        {"hello", left + "Z", 16, "Zhello"},  // left at 0 rings the bell, keeps the text
        {"hello", right + right + "\b", 16, "hllo"},
        {"hello", "\b", 16, "hello"},  // nothing before the cursor
        {"hello", times(3, right) + "\025", 16, "lo"},
        {"hello", end + "\025", 16, ""},
        {"hello", end + "!", 16, "hello!"},
        {"hello", end + left + left + home + "<", 16, "<hello"},
        {"hello", del, 16, ""},  // Delete empties a fresh field
        {"hello", right + del, 16, "hllo"},
        {"hello", end + del, 16, "hello"},
        {"hello", down, 16, ""},  // any other key empties a fresh field too
        {"", "abcdefghij", 6, "abcde"},  // input beyond the limit is ignored
        {"abcdefgh", "", 4, "abc"},      // a longer text is cut at the start
        {"abc", end + "de" + home + "x", 6, "abcde"},  // and at the limit
        {"ab", right + " ", 16, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.initial) + " <- " + c.keys);
        char text[32];
        // A writable copy is needed because the dialog stores its result into this buffer.
        std::snprintf(text, sizeof text, "%s", c.initial);
        int pressed = 0;
        Dialog d;
        d.add<lineitem>("~Text: ", 1, 2, text, 9, 1, 8, c.capacity);
        d.add<action>("~Cancel", 3, 2, &pressed);
        // Enter in the field ends the dialog as Ok would, with the field's number 1 as result, and
        // stores the text.
        ASSERT_NE(open(c.keys + "\r"), nullptr);
        EXPECT_EQ(d.run(0), 1);
        EXPECT_STREQ(text, c.stored);
    }
}

TEST_F(FieldDialog, LongTextScrollsInsideTheField) {
    char text[64] = "";
    Dialog d;
    auto* line = d.add<lineitem>("~Text: ", 1, 2, text, 9, 1, 5, sizeof text);
    Window* w = open("abcdefgh\033");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(d.run(0), 0);
    EXPECT_STREQ(text, "") << "Escape stores nothing";
    EXPECT_EQ(line->field().text(), "abcdefgh");
    // The cursor stands after the eighth character and needs a cell of its own, so a field 5 wide
    // starts at 8 - 4 = 4 and shows four letters.
    EXPECT_EQ(line->field().firstShown(), 4);
    EXPECT_EQ(windowRow(w, 1), "  Text:   efgh");
    EXPECT_FALSE(line->field().isFresh());
}

TEST_F(FieldDialog, BytesOfAnyValueAndTheirLength) {
    char bytes[8] = {'a', '\0', 'b', 'c'};
    int length = -1;
    Dialog d;
    // This form takes the starting length, 4, and a place for the new one, so a zero byte inside
    // the text does not end it.
    d.add<lineitem>("~Bytes: ", 1, 2, bytes, 4, &length, 10, 1, 6, sizeof bytes);
    ASSERT_NE(open(end + "d\r"), nullptr);
    EXPECT_EQ(d.run(0), 1);
    EXPECT_EQ(length, 5);
    // Both strings are built with an explicit length, as a plain C string comparison would stop at
    // the zero after 'a'. The sixth byte checks that a zero follows the five stored ones.
    EXPECT_EQ(std::string(bytes, 6), std::string("a\0bcd\0", 6));
}

}  // namespace
