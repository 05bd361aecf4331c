// showprocedure through the real binary: what it reports for the keys of one
// press, each in a run of its own. Keys typed within half a second of a
// report join it (they are reported too), so the test cannot know when the
// procedure has ended; it quits by pressing Alt-x, after a pause longer than
// that half second, until zub ends: an Alt-x the procedure took all the same
// shows up in the report.
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

int quitsReported(const PtySession& s) {
    const std::string line = s.row(s.rows() - 1);
    int n = 0;
    for (size_t at = line.find("= quit"); at != std::string::npos; at = line.find("= quit", at + 1))
        n++;
    return n;
}

::testing::AssertionResult quitAfterReport(PtySession& s) {
    for (int tries = 0; tries < 20; tries++) {
        const int before = quitsReported(s);
        s.keys("<pause:700>");
        s.press("M-x");
        // Either zub ends or the procedure reports the Alt-x it took.
        auto r = s.waitUntil(
            [&] { return !s.running() || quitsReported(s) > before; },
            "zub to end or to report Alt-x");
        if (!r)
            return r;
        if (!s.running())
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Alt-x never reached the editor";
}

struct Report {
    const char* keys;    // a key script for one press
    const char* report;  // the message line after it
    int bells;
};

} // namespace

TEST(ShowProcedure, ReportsTheBindingOfOneKeyPress) {
    const Report table[] = {
        {"<Up>", "keys 27 91 65 = lineup", 0},
        {"<S-F4>", "keys 27 91 49 59 50 83 = endfile", 0},  // kf16 of xterm-256color
        {"A", "Builtin: A (65)", 0},                         // data for the text column
        {"<C-n>", "No keybinding for 14", 1},
        {"<M-.>", "keys 27 46 = repeat", 0},
    };
    for (const Report& t : table) {
        SCOPED_TRACE(t.keys);
        TempDir dir;
        dir.write("f", "ABCDEFGH");
        PtySession s({ZUB_BINARY, "-e", "showprocedure", "f"}, inDir(dir));
        ASSERT_TRUE(s.waitForText("Type keys (no movement keys within menu)"));
        ASSERT_TRUE(s.keys(t.keys));
        EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, t.report));
        EXPECT_TRUE(s.waitForTextOnRow(1, "ABCDEFGH"));  // nothing typed or moved
        EXPECT_TRUE(quitAfterReport(s));
        EXPECT_EQ(s.bells(), t.bells);
    }
}

// The keys of a binding typed as two presses: the first is a prefix, so the
// procedure reads on.
TEST(ShowProcedure, APrefixReadsTheNextPress) {
    TempDir dir;
    dir.write("f", "ABCDEFGH");
    PtySession s({ZUB_BINARY, "-e", "showprocedure", "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Type keys"));
    s.press("C-w");
    ASSERT_TRUE(s.waitInputConsumed());
    s.press("C-w");
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "keys 23 23 = tosubscreen"));
    EXPECT_TRUE(quitAfterReport(s));
}
