// The key reader on a real curses screen whose input is a pipe.
#include <gtest/gtest.h>

#include <vector>

#include "core/keys.h"
#include "core/settings.h"
#include "terminal/terminal.h"
#include "ui/keyboard.h"
#include "pipe_screen.h"

namespace {

class CursesKeys : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        setTerminalModes();
        resetKeyReader();
        // A short delay lets a lone escape be recognised quickly.
        settings.escapeDelay = 1;
    }
    void TearDown() override { resetKeyReader(); }
    // Reads exactly n keys, so a test must have queued enough input for them.
    std::vector<int> read(int n) {
        std::vector<int> keys;
        for (int i = 0; i < n; ++i)
            keys.push_back(readKey(nullptr));
        return keys;
    }
    PipeScreen screen;
};

TEST_F(CursesKeys, BytesMetaAndEscape) {
    // The literal is split because \xe1b would be read as one hex escape. Byte 0xe1 is 'a' (0x61)
    // with the top bit set and is delivered as 27, 'a'. The arrow sequence comes through byte by
    // byte, so its 'A' is left for the second read.
    screen.type("7\xe1" "b\033x\033[A");
    EXPECT_EQ(read(8), (std::vector<int>{'7', 27, 'a', 'b', 27, 'x', 27, '['}));
    EXPECT_EQ(read(1), (std::vector<int>{'A'}));
}

TEST_F(CursesKeys, LoneEscapeAfterTheDelay) {
    screen.type("\033");
    // One typed byte yields two keys: the marker after 27 tells a real Escape from the start of a
    // sequence.
    EXPECT_EQ(read(2), (std::vector<int>{27, keyLoneEscape}));
    screen.type("q");
    EXPECT_EQ(readKeyNoJump(nullptr), 'q');
}

TEST_F(CursesKeys, InputPendingAndSequences) {
    EXPECT_EQ(inputPending(), 0);
    screen.type("k");
    EXPECT_EQ(inputPending(), 1);
    EXPECT_EQ(inputPending(), 1) << "looking does not take the byte";
    EXPECT_EQ(readKey(nullptr), 'k');
    screen.type("\033[15~");
    unsigned char seq[40];
    ASSERT_EQ(readKeySequence(seq, 40), 5);
    EXPECT_EQ(std::vector<int>(seq, seq + 5), (std::vector<int>{27, '[', '1', '5', '~'}));
    screen.type("\033");
    // The marker counts in the length, so a lone escape gives 2.
    ASSERT_EQ(readKeySequence(seq, 40), 2);
    EXPECT_EQ(std::vector<int>(seq, seq + 2), (std::vector<int>{27, keyLoneEscape}));
}

}  // namespace
