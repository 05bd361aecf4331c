// Help texts longer than LINES_USE_PAGER go to PAGER: a script stands in
// for the pager and records what it was given, so these tests look at
// files other than the one edited. The viewer's own paging and F1 in
// dialogs and lists are case folders (cases/help-*).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// A pager that appends its argument count and arguments to calls, copies
// the file it was given to seen, and exits with status.
std::string writePager(const TempDir& dir, int status) {
    const std::string path = dir.write(
        "pager", "#!/bin/sh\n"
                 "printf '%s\\n' \"$#\" \"$@\" >> '" + dir.file("calls") + "'\n"
                 "cat \"$1\" > '" + dir.file("seen") + "'\n"
                 "exit " + std::to_string(status) + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

std::string textOf(const std::string& path) {
    const Bytes b = readFile(path);
    return std::string(b.begin(), b.end());
}

bool exists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}

// zub on f with the procedure list open, PAGER and LINES_USE_PAGER set.
PtyOptions withPager(const TempDir& dir, const std::string& pager, const std::string& tmpdir,
                     int cols = 80) {
    PtyOptions o = inDir(dir, 24, cols);
    o.env["PAGER"] = pager;
    o.env["LINES_USE_PAGER"] = "10";
    o.env["TMPDIR"] = tmpdir;
    return o;
}

// Chooses name in the procedure list and asks for its help.
void helpFromList(PtySession& s, const std::string& name) {
    s.type(name);
    s.press("F1");
}

}  // namespace

// The 16-line help of addfile goes to the pager as a file of CR LF lines,
// named as its only argument; the file is gone afterwards and the list
// comes back. A temporary directory whose name holds blanks and shell
// syntax changes nothing: no shell sees the name. The 3-line help of
// dosave stays in zub's own viewer.
TEST(HelpPager, LongTextGoesToThePagerAsItsOnlyArgument) {
    TempDir dir;
    dir.write("f", "data");
    const std::string tmp = dir.file("tmp $(touch planted); x");
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    PtySession s({ZUB_BINARY, "-e", "selectprocedure", "f"}, withPager(dir, writePager(dir, 0), tmp));
    ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));
    helpFromList(s, "addfile");
    ASSERT_TRUE(s.waitUntil([&] { return exists(dir.file("calls")); }, "the pager ran"));
    ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));

    const std::string calls = textOf(dir.file("calls"));
    const std::string prefix = "1\n" + tmp + "/zubhelp-";
    ASSERT_EQ(calls.rfind(prefix, 0), 0u) << calls;
    const std::string file = calls.substr(2, calls.size() - 3);
    EXPECT_EQ(file.size(), tmp.size() + std::string("/zubhelp-XXXXXX").size()) << file;
    EXPECT_FALSE(exists(file)) << "the text file is removed after the pager";
    EXPECT_FALSE(exists(dir.file("planted"))) << "no shell read the file name";

    const std::string seen = textOf(dir.file("seen"));
    EXPECT_EQ(seen.rfind("Open (Alt-f,o)\r\n\r\nOpens another file", 0), 0u) << seen;
    std::size_t lines = 0;
    for (std::size_t at = seen.find("\r\n"); at != std::string::npos; at = seen.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 16u) << "every line ends in CR LF";
    EXPECT_EQ(seen.find('\n'), seen.find("\r\n") + 1) << "no bare line feed";
    EXPECT_FALSE(s.screenContains("Opens another file")) << "the viewer was not needed";

    s.type("dosave");
    s.press("F1");
    ASSERT_TRUE(s.waitForText("Save (Alt-f,s)"));
    EXPECT_EQ(textOf(dir.file("calls")), calls) << "a short text does not go to the pager";
    s.press("Esc");
    ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Procedures F1=help"); }, "the list closed"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A pager that fails, or that cannot be started, is reported and zub's own
// viewer shows the text instead.
TEST(HelpPager, FailingPagerBringsTheViewer) {
    struct Case {
        const char* what;
        int status;       // of the script
        bool missing;     // PAGER names no program
    } cases[] = {{"exits with 3", 3, false}, {"cannot be started", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("f", "data");
        const std::string pager = c.missing ? dir.file("no-such-pager") : writePager(dir, c.status);
        // Wide enough for the whole report on the message line.
        PtySession s({ZUB_BINARY, "-e", "selectprocedure", "f"}, withPager(dir, pager, dir.path(), 160));
        ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));
        helpFromList(s, "addfile");
        ASSERT_TRUE(s.waitForText("Open (Alt-f,o)"));
        EXPECT_TRUE(s.waitForText(pager + " " + dir.path() + "/zubhelp-"));
        EXPECT_TRUE(s.waitForText("failed, switched to internal pager"));
        EXPECT_TRUE(s.screenContains("Opens another file or disk device in a new editor"));
        s.press("Esc");
        ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));
        s.press("Esc");
        ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Procedures F1=help"); }, "the list closed"));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}
