// The terminal-emulator procedures write their control sequence to the
// terminal, beside what curses draws; each is run as a start procedure.
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

TEST(TerminalControls, EachWritesItsSequence) {
    const struct {
        const char* procedure;
        std::string bytes;
    } table[] = {
        {"tofont1", "\033]50;#1\a"}, {"tofont6", "\033]50;#6\a"}, {"tonormal", "\033]50;#\a"},
        {"tolarger", "\033]50;#+\a"}, {"tosmaller", "\033]50;#-\a"}, {"toreverse", "\033[?5t"},
        {"toscrollbar", "\033[?30t"},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.procedure);
        TempDir dir;
        dir.write("f", "ABCD");
        PtySession s({ZUB_BINARY, "-e", t.procedure, "f"}, inDir(dir));
        EXPECT_TRUE(s.waitForOutput(t.bytes));
        EXPECT_TRUE(s.waitForText("Press F1"));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}
