// Searching from the keyboard through the real binary: the search dialog,
// F3 for the next hit and the messages on the message line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Alt-s, the text typed over the Find field, then Enter.
::testing::AssertionResult searchFor(PtySession& s, const std::string& text) {
    s.press("M-s");
    if (auto r = s.waitForText("Find:"); !r)
        return r;
    s.type(text);
    s.press("Enter");
    return s.waitUntil([&] { return !s.screenContains("Find:"); }, "the dialog closes");
}

} // namespace

TEST(Search, FindsBytesThenTheNextHitWithF3) {
    TempDir dir;
    std::string data(300, '.');
    data.replace(40, 6, "needle");
    data.replace(210, 6, "needle");
    const std::string f = dir.write("data", data);
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    ASSERT_TRUE(searchFor(s, "needle"));
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Found needle")) << s.snapshot();
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00040")) << s.snapshot();

    s.press("F3");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00210")) << s.snapshot();
    EXPECT_TRUE(s.screenContains("Found needle"));

    s.press("F3");
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not found needle")) << s.snapshot();

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
