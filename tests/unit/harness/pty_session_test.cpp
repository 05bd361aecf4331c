// The pseudo-terminal harness on small programs: sh scripts, printf with
// escape sequences and the curses probe (tests/harness/tools).
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

std::vector<std::string> sh(const std::string& script) { return {"/bin/sh", "-c", script}; }

TEST(PtySession, ShowsOutputAndExitCode) {
    PtySession s(sh("printf 'hello\\nworld\\n'; exit 7"));
    EXPECT_TRUE(s.waitForText("world"));
    EXPECT_EQ(s.waitExit().code, 7);
    EXPECT_EQ(s.row(0), "hello");
    EXPECT_EQ(s.row(1), "world");
}

}  // namespace
