// Configuration files that cannot be read as case folders can make: a fifo,
// files of another owner or writable by others, a file that never ends. Each
// must leave start-up free to go on, with a line saying why (the other
// configuration tests are case folders, cases/configuration-*).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Starts zub on a small file with zubrc as its configuration file, waits for
// the first screen, quits and returns what the terminal shows then (the
// start-up lines printed before the screen took over).
::testing::AssertionResult startsAndQuits(const TempDir& dir, const std::string& zubrc, std::string& shown) {
    dir.write("f", "data");
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = zubrc;
    PtySession s({ZUB_BINARY, "f"}, o);
    if (auto r = s.waitForText("Press F1"); !r)
        return r;
    s.press("M-x");
    ExitStatus st = s.waitExit();
    shown = s.screenText();
    if (!st.exited() || st.code != 0)
        return ::testing::AssertionFailure() << "ended " << st;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ConfigurationFile, FifoDoesNotHoldUpStartUp) {
    TempDir dir;
    const std::string fifo = dir.file("zubrc");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string shown;
    ASSERT_TRUE(startsAndQuits(dir, fifo, shown));
    EXPECT_NE(shown.find("Can't read " + fifo + ": not a regular file"), std::string::npos) << shown;
}

TEST(ConfigurationFile, FilesOthersControlAreNotObeyed) {
    const struct {
        const char* what;
        mode_t mode;
        bool otherOwner;
        const char* reason;
    } cases[] = {
        {"writable by others", 0646, false, "writable by others"},
        {"of another user", 0644, true, "owned by another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && geteuid() != 0) {
            GTEST_LOG_(INFO) << "only root can give a file away";
            continue;
        }
        TempDir dir;
        // Obeyed, the line would print its complaint.
        const std::string zubrc = dir.write("zubrc", "nosuchprocedure\n");
        ASSERT_EQ(chmod(zubrc.c_str(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(chown(zubrc.c_str(), 65534, 65534), 0);
        }
        std::string shown;
        ASSERT_TRUE(startsAndQuits(dir, zubrc, shown));
        EXPECT_NE(shown.find("Can't read " + zubrc + ": " + c.reason), std::string::npos) << shown;
        EXPECT_EQ(shown.find("nosuchprocedure"), std::string::npos) << shown;
    }
}

// A terabyte of zeros (a sparse file) is read only up to the size limit.
TEST(ConfigurationFile, HugeFileIsReadOnlyToTheLimit) {
    TempDir dir;
    const std::string zubrc = dir.file("zubrc");
    const int fd = open(zubrc.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(1) << 40), 0);
    close(fd);
    std::string shown;
    ASSERT_TRUE(startsAndQuits(dir, zubrc, shown));
    EXPECT_NE(shown.find("more than 1048576 bytes, rest of the file skipped"), std::string::npos) << shown;
}
