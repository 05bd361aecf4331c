// The dialog loop on typed keys: focus movement, the results and what the
// widgets store.
#include <gtest/gtest.h>

#include <cstring>

#include "dialog_fixture.h"
#include "harness/screen_harness.h"
#include "ui/dialog_loop.h"
#include "ui/list_select.h"
#include "ui/message_box.h"

namespace {

constexpr int unset = -7;

struct Stored {
    int alpha = unset, beta = unset, radio = unset;
    char name[16] = "old";
};

// Widgets 0 Alpha, 1 Beta, 2 One, 3 Two, 4 Name, 5 Ok, 6 Cancel.
struct SampleDialog {
    explicit SampleDialog(Stored& s) {
        d.add<check>("~Alpha", 1, 2, 0, &s.alpha);
        d.add<check>("~Beta", 2, 2, 1, &s.beta);
        auto group = makeOrGroup(&s.radio);
        s.radio = 1;
        d.add<orcheck>("~One", 3, 2, 1, group);
        d.add<orcheck>("~Two", 4, 2, 2, group);
        s.radio = unset;
        d.add<lineitem>("~Name: ", 5, 2, s.name, 9, 5, 10, sizeof s.name);
        d.add<ok>("  ~Ok  ", 7, 2, nullptr);
        d.add<action>("~Cancel", 8, 2, &cancelled);
    }
    Dialog d;
    int cancelled = 0;
};

class DialogLoop : public DialogScreen {};

TEST_F(DialogLoop, KeysEndTheDialogWithTheRightResultAndStores) {
    struct Case {
        const char* keys;
        int result;
        int alpha, beta, radio;
        const char* name;
    } cases[] = {
        // Enter on a check box ends the dialog as Ok does.
        {"\r", 1, 0, 1, 1, "old"},
        {" \t \r", 2, 1, 0, 1, "old"},
        {"x\t*\tx\r", 3, 1, 0, 1, "old"},
        // Back-tab on the first widget goes to the last: Cancel stores nothing.
        {" \033[Z\r", 7, unset, unset, unset, "old"},
        // Tab on the last goes to the first.
        {"\033c\t\r", 1, 0, 1, 1, "old"},
        // Alt and a hot letter focuses without activating; Enter activates.
        {"\033t\033a\r", 1, 0, 1, 1, "old"},
        {"\033t \r", 4, 0, 1, 2, "old"},
        {"\033o\r", 6, 0, 1, 1, "old"},
        {"\033nnew\r", 5, 0, 1, 1, "new"},
        {"\033nnew\033o\r", 6, 0, 1, 1, "new"},
        // Escape and Cancel store nothing.
        {" \033nnew\033", 0, unset, unset, unset, "old"},
        {" \033c\r", 7, unset, unset, unset, "old"},
        {"\033c \r", 7, unset, unset, unset, "old"},
        // Ctrl-L asks the caller to set the screen up again.
        {"\033nnew\014", dialogResized, unset, unset, unset, "old"},
        // An unbound sequence rings the bell and the dialog goes on.
        {"\033[9\r", 1, 0, 1, 1, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Stored s;
        SampleDialog sample(s);
        ASSERT_NE(open(c.keys), nullptr);
        EXPECT_EQ(sample.d.run(0), c.result);
        EXPECT_EQ(s.alpha, c.alpha);
        EXPECT_EQ(s.beta, c.beta);
        EXPECT_EQ(s.radio, c.radio);
        EXPECT_STREQ(s.name, c.name);
    }
}

TEST_F(DialogLoop, WidgetsDrawTheirStateAndHotLetters) {
    Stored s;
    SampleDialog sample(s);
    Window* w = open(" \033t \033");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sample.d.run(0), 0);
    EXPECT_EQ(windowRow(w, 1), "  [x] Alpha");
    EXPECT_EQ(windowRow(w, 2), "  [x] Beta");
    EXPECT_EQ(windowRow(w, 3), "  ( ) One");
    EXPECT_EQ(windowRow(w, 4), "  (*) Two");
    EXPECT_EQ(windowRow(w, 5), "  Name:   old");
    EXPECT_EQ(windowRow(w, 8), "  Cancel");
    // The hot letter has an attribute of its own.
    EXPECT_NE(windowCell(w, 8, 2).attrs, windowCell(w, 8, 3).attrs);
}

TEST_F(DialogLoop, HotLetterBindingsLastOnlyWhileTheDialogRuns) {
    KeyTrie& tree = dialogTree();
    const unsigned char altX[2] = {27, 'x'}, altD[2] = {27, 'd'}, altQ[2] = {27, 'q'};
    const KeyTrie::Value beforeX = tree.find(altX, 2), beforeD = tree.find(altD, 2);
    ASSERT_EQ(beforeX, dialogkey::esc);
    ASSERT_EQ(tree.find(altQ, 2), KeyTrie::unbound);
    int pressed = 0, other = 0;
    Dialog d;
    d.add<action>("~Dummy", 1, 2, &other);
    d.add<action>("~Quiet", 2, 2, &other);
    d.add<action>("E~xit", 3, 2, &pressed);
    open("\033x\r");
    // Alt-x is the widget's while it has x as hot letter, not Escape.
    EXPECT_EQ(d.run(0), 3);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tree.find(altX, 2), beforeX);
    EXPECT_EQ(tree.find(altD, 2), beforeD);
    EXPECT_EQ(tree.find(altQ, 2), KeyTrie::unbound);
    // A later dialog without those letters sees the old meanings.
    Dialog later;
    later.add<action>("~Only", 1, 2, &other);
    open("\033q\033x");
    EXPECT_EQ(later.run(0), 0);
}

TEST_F(DialogLoop, NoWindowOrNoWidgetsIsACancel) {
    closeDialogWindow();
    int out = 0;
    Dialog d;
    d.add<check>("~On", 1, 1, 1, &out);
    EXPECT_EQ(d.run(0), 0);
    open("");
    EXPECT_EQ(runDialog(nullptr, 0, 0), 0);
}

}  // namespace

namespace {

class DialogHelp : public DialogScreen {};

// F1 asks for help (the bell, while zub has no help texts); the dialog and
// the list go on with the keys after it.
TEST_F(DialogHelp, F1LeavesTheDialogGoingOn) {
    int out = 0;
    Dialog d;
    d.add<check>("~On", 1, 1, 0, &out);
    open("\033OP \r");
    EXPECT_EQ(d.run(0), 1);
    EXPECT_EQ(out, 1);
}

TEST_F(DialogHelp, F1InAListChoosesTheEntryForItsHelp) {
    const char* entries[] = {"one", "two", "three", "four"};
    screen.type("\033[B\033[B\033OP");
    int help = 0;
    EXPECT_EQ(selectFromList("Choose", entries, 4, 0, &help, 20, 6), 2);
    EXPECT_EQ(help, 1);
}

TEST_F(DialogHelp, ListWithHelpReopensOnTheChosenEntry) {
    const char* entries[] = {"one", "two", "three", "four"};
    screen.type("\033[B\033[B\033OP\r");
    EXPECT_EQ(selectFromListWithHelp("Choose", entries, 4, 0, 20, 6), 2);
}

TEST_F(DialogHelp, MessageBoxShowsItsTextUntilOk) {
    screen.type("\r");
    EXPECT_EQ(messageBox("Terminal too small"), 1);
    Window* w = dialogWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(windowRow(w, 2), "  Terminal too small");
    EXPECT_EQ(windowRow(w, 4), "    Ok");
}

}  // namespace
