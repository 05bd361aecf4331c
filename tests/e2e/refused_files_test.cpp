// Files on the command line that cannot be opened are named, each with its
// reason, on the first screen; the file and directory cases are case folders
// (cases/startup-*-reported-*). Here: a fifo (made by the test), several
// refusals at once, too many for the message line, and an unreadable file,
// which needs a user that permissions stop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

constexpr uid_t nobody = 65534;

// Rows break inside names and at blanks: texts are compared without blanks.
std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

bool shows(const PtySession& s, const std::string& text) {
    return withoutBlanks(s.screenText()).find(withoutBlanks(text)) != std::string::npos;
}

} // namespace

TEST(RefusedFiles, EachIsNamedUntilAKeyIsPressed) {
    TempDir dir;
    const std::string f = dir.write("f", "data");
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.file("dir").c_str(), 0755), 0);
    PtySession s({ZUB_BINARY, "missing", "fifo", "dir", "f"}, inDir(dir));
    const int last = s.rows() - 1;
    ASSERT_TRUE(s.waitForTextOnRow(last, "Press a key"));
    for (const std::string& refusal : {"Can't open " + dir.file("missing") + ": No such file or directory",
                                       dir.file("fifo") + ": Not a file or device",
                                       dir.file("dir") + ": Is a directory"})
        EXPECT_TRUE(shows(s, refusal)) << refusal << "\n" << s.screenText();
    EXPECT_TRUE(s.screenContains("00000 64 61 74 61")) << "the file that opened is shown above";
    s.type("x");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Press a key"); }, "the notice gone"));
    EXPECT_TRUE(s.waitForTextOnRow(last, "Press F1")) << "the first screen's message again";
    EXPECT_TRUE(s.screenContains("00000 64 61 74 61")) << "the key only ended the notice";
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(f), bytesOf("data"));
}

TEST(RefusedFiles, UnreadableFileIsNamed) {
    TempDir dir;
    const std::string f = dir.write("f", "data");
    const std::string locked = dir.write("locked", "secret");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    std::vector<std::string> argv{ZUB_BINARY, "locked", "f"};
    PtyOptions o = inDir(dir);
    if (geteuid() == 0) {
        // Permissions do not stop root: run zub as nobody, in a directory
        // nobody may enter, with a temporary directory of nobody's own.
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "no setpriv to run zub as another user";
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(f.c_str(), 0644), 0);
        const std::string tmp = dir.file("tmp");
        ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
        ASSERT_EQ(chown(tmp.c_str(), nobody, nobody), 0);
        o.env["TMPDIR"] = tmp;
        argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody),
                                   "--regid=" + std::to_string(nobody), "--clear-groups"});
    }
    PtySession s(argv, o);
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Can't open " + locked + ": Permission denied")) << s.screenText();
    EXPECT_TRUE(s.screenContains("00000 64 61 74 61"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
