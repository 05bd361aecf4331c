// The end of the program on a signal, through the real binary on a
// pseudo-terminal (start-up and the command line are case folders under
// cases/).
#include <gtest/gtest.h>

#include <csignal>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

TEST(Startup, TerminationSignalExitsFourWithTheTerminalRestored) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    // The signal is sent while the editor waits for a key: a key that only
    // rings the bell (up on the first row) shows that it got there.
    s.type("\x1b[A");
    ASSERT_TRUE(s.waitUntil([&] { return s.bells() > 0; }, "a bell"));
    s.sendSignal(SIGTERM);
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited()) << st;
    EXPECT_EQ(st.code, 4);
    EXPECT_TRUE(s.terminalRestored());
}
