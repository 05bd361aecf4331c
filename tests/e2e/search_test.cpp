// A search through a file too large to scan in the time of the test,
// through the real binary (the other search and replace tests are case
// folders under cases/).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

// A search through a large file stops on "s", and the editor answers keys
// again at once.
TEST(Search, StopsOnSInALargeFile) {
    TempDir dir;
    const std::string f = dir.write("big", "");
    const int fd = open(f.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const off_t size = off_t(8) << 30;  // sparse: reads as zeros, costs no disk
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
    PtySession s({ZUB_BINARY, "big"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput("big"));

    s.press("M-s");
    ASSERT_TRUE(s.waitForText("Find:"));
    s.type("absent");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Searching for absent (press s to stop)")) << s.snapshot();
    s.type("s");
    // Scanning all 8 GiB takes longer than this wait (about 5 s here).
    const Millis soon{3000};
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not found absent", soon)) << s.snapshot();
    s.press("Down");
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "0000000017", soon)) << s.snapshot();

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
