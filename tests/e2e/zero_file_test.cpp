// The zero file behind untitled editors is looked for under a well-known
// name in the temporary directory, where anyone may plant something first.
// zub must start anyway, never use what it cannot trust and make its own
// zero file in the next temporary directory instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/open_files.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

constexpr uid_t nobody = 65534;

// Plants what at path: a fifo, or a one-NUL file of another user or one
// others can write. False when this user cannot.
bool plant(const std::string& what, const std::string& path) {
    if (what == "fifo")
        return mkfifo(path.c_str(), 0644) == 0;
    writeFile(path, Bytes{0});
    if (what == "writable by others")
        return chmod(path.c_str(), 0446) == 0;
    return what == "of another user" && geteuid() == 0 && chmod(path.c_str(), 0444) == 0 &&
           chown(path.c_str(), nobody, nobody) == 0;
}

} // namespace

TEST(ZeroFile, WhatOthersPlantedIsPassedOverForANewOne) {
    for (const char* what : {"fifo", "of another user", "writable by others"}) {
        SCOPED_TRACE(what);
        TempDir dir;
        const std::string planted = dir.file(".neededbyzub");
        if (!plant(what, planted)) {
            EXPECT_NE(geteuid(), 0u) << "only root may give a file away";
            continue;
        }
        // The next temporary directory (TMP) is the test's too.
        ASSERT_EQ(mkdir(dir.file("next").c_str(), 0700), 0);
        PtyOptions o = inDir(dir);
        o.env["TMP"] = dir.file("next");
        PtySession s({ZUB_BINARY}, o);
        ASSERT_TRUE(s.waitForText("Press F1"));
        EXPECT_TRUE(s.waitForOutput("Untitled1 00001"));
        EXPECT_TRUE(s.waitForOutput(planted + " is not used: "));
        EXPECT_FALSE(holdsOpen(s.pid(), planted)) << "the planted file is not the untitled editor's";
        const std::string made = dir.file("next/.neededbyzub");
        EXPECT_TRUE(holdsOpen(s.pid(), made)) << "a zero file of zub's own is";
        EXPECT_EQ(readFile(made), Bytes{0});
        struct stat st;
        ASSERT_EQ(stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0444u);
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
        ASSERT_EQ(lstat(planted.c_str(), &st), 0) << "what was planted is left alone";
        EXPECT_EQ(st.st_mode & S_IFMT, std::string(what) == "fifo" ? S_IFIFO : S_IFREG);
    }
}
