// The configuration file through the real binary: bindings and colours from
// the file take effect, bad lines are reported with their numbers and the
// editor starts all the same.
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Options running zub in dir with dir/zubrc holding text as its
// configuration file.
PtyOptions withConfiguration(TempDir& dir, const std::string& text) {
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.write("zubrc", text);
    return o;
}

std::string shownOffset(const PtySession& s) {
    std::string last = s.row(s.rows() - 1);
    return last.size() >= 5 ? last.substr(last.size() - 5) : last;
}

} // namespace

TEST(ConfigurationFile, BindingsFromTheFileTakeEffect) {
    TempDir dir;
    std::string f = dir.write("f", std::string(100, 'a'));
    PtySession s({ZUB_BINARY, "f"},
                 withConfiguration(dir, "# bindings\n"
                                        "keys 14 = endfile\n"
                                        "KEYS kf5 = beginfile  # replaces a default binding\n"
                                        "keys 0x0f = quit  # replaces Ctrl-O's default\n"));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("C-n");
    ASSERT_TRUE(s.waitUntil([&] { return shownOffset(s) == "00099"; }, "offset 99 after C-n"));
    s.press("F5");
    ASSERT_TRUE(s.waitUntil([&] { return shownOffset(s) == "00000"; }, "offset 0 after F5"));
    s.press("C-o");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited());
    EXPECT_EQ(st.code, 0);
}

TEST(ConfigurationFile, ColourLineChangesTheTextAttribute) {
    TempDir dir;
    dir.write("f", std::string(100, 'a'));
    // Row 1 drawn whole (its text column), then its first hex item looked at.
    PtySession plain({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(plain.waitForTextOnRow(1, "aaaaaaaaaaaaaaaaaa"));
    EXPECT_EQ(plain.styleRow(1)[8], '.');
    plain.press("M-x");
    plain.waitExit();

    PtySession s({ZUB_BINARY, "f"}, withConfiguration(dir, "color text underline\n"));
    ASSERT_TRUE(s.waitForTextOnRow(1, "aaaaaaaaaaaaaaaaaa"));
    EXPECT_TRUE(s.waitUntil([&] { return s.styleRow(1)[8] == 'u'; }, "underlined text"));
    s.press("M-x");
    s.waitExit();
}

TEST(ConfigurationFile, BadLinesAreReportedAndStartUpGoesOn) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, withConfiguration(dir, "keys 14 = nosuch\n"
                                                           "\n"
                                                           "nosuchproc\n"
                                                           "keys 0x0f = quit\n"));
    ASSERT_TRUE(s.waitForOutput(f));
    // The pseudo-terminal adds a CR of its own before every LF.
    EXPECT_NE(s.output().find("line 1: Unknown procedure nosuch\r\r\n"), std::string::npos);
    EXPECT_NE(s.output().find("line 3: problem adding procedure nosuchproc\r\r\n"), std::string::npos);
    s.press("C-o");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(ConfigurationFile, OptionsLineParsesLikeTheCommandLine) {
    TempDir dir;
    PtySession s({ZUB_BINARY}, withConfiguration(dir, "options -b 0\n"));
    EXPECT_TRUE(s.waitForText("Blocksize should be greater then 0"));
    EXPECT_EQ(s.waitExit().code, 1);
}

TEST(ConfigurationFile, MissingFileIsReportedOnce) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.path() + "/absent";
    PtySession s({ZUB_BINARY, "f"}, o);
    ASSERT_TRUE(s.waitForOutput(f));
    EXPECT_NE(s.output().find("Can't open " + dir.path() + "/absent\r\r\n"), std::string::npos);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
