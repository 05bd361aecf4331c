// Signals and a lost terminal through the real binary: an interrupted search
// leaves the file savable, a hang-up or a termination in the middle of a
// dialog ends zub at once and keeps the unsaved changes for the next start,
// and a save over the file-size limit fails without losing them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// The first byte of a file too large to read whole.
int firstByte(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    unsigned char b = 0;
    const bool got = fd >= 0 && pread(fd, &b, 1, 0) == 1;
    if (fd >= 0)
        close(fd);
    return got ? b : -1;
}

// zub in dir with its recovery files kept there too.
PtyOptions inDirKeeping(const TempDir& dir) {
    PtyOptions o = inDir(dir);
    o.env["XDG_STATE_HOME"] = dir.path() + "/state";
    return o;
}

TEST(Signals, AnInterruptedSearchLeavesTheFileSavable) {
    TempDir dir;
    const std::string f = dir.write("big", "");
    // A terabyte of holes: the search reads for minutes unless interrupted.
    ASSERT_EQ(truncate(f.c_str(), int64_t(1) << 40), 0);
    PtySession s({ZUB_BINARY, "big"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    ASSERT_TRUE(s.keys("<M-s><wait:Find>absent<Enter>"));
    ASSERT_TRUE(s.waitForText("Searching for absent"));
    s.type("\x03");  // Control-C: the terminal sends SIGINT
    ASSERT_TRUE(s.waitForText("Search for absent interrupted"));
    s.type("Q");
    EXPECT_TRUE(saveWithF2(s, f)) << "the store is free again";
    EXPECT_EQ(firstByte(f), 'Q');
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// The keys that leave a dialog or question open on an unsaved change.
struct OpenDialog {
    const char* name;
    const char* keys;
};
const OpenDialog dialogs[] = {
    {"the position dialog", "<C-p><wait:Position:>"},
    {"the save question", "<F2><wait:Do you really want to save changes? (y/n)>"},
    {"the file dialog", "<C-o><wait:Directories:>"},
};

// Ends a session on an unsaved change with what, in one of the dialogs; a
// second session on the same file offers the change and applies it.
void endsKeepingTheChange(void (*what)(PtySession&), const char* whatName) {
    for (const OpenDialog& d : dialogs) {
        SCOPED_TRACE(std::string(whatName) + " in " + d.name);
        TempDir dir;
        const std::string f = dir.write("f", "abcdefgh");
        {
            PtySession s({ZUB_BINARY, "f"}, inDirKeeping(dir));
            ASSERT_TRUE(s.waitForOutput(f));
            ASSERT_TRUE(s.keys(std::string("XY") + d.keys));
            what(s);
            const ExitStatus st = s.waitExit(defaultTimeout() / 10);
            ASSERT_TRUE(st.exited()) << st << " (a second after " << whatName << ")";
            EXPECT_EQ(st.code, 4);
        }
        EXPECT_EQ(readFile(f), bytesOf("abcdefgh")) << "nothing saved";
        PtySession s({ZUB_BINARY, "f"}, inDirKeeping(dir));
        ASSERT_TRUE(s.waitForText("Unsaved changes of " + f + " were kept when zub ended."));
        s.type("y");
        ASSERT_TRUE(s.waitForText("Recovered changes applied"));
        EXPECT_TRUE(saveWithF2(s, f));
        EXPECT_EQ(readFile(f), bytesOf("XYcdefgh"));
        s.press("C-u");  // the applied change undoes as one
        EXPECT_TRUE(saveWithF2(s, f));
        EXPECT_EQ(readFile(f), bytesOf("abcdefgh"));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}

TEST(Signals, AHangUpInADialogEndsAtOnceAndKeepsTheChanges) {
    endsKeepingTheChange([](PtySession& s) { s.hangUp(); }, "a hang-up");
}

TEST(Signals, ATerminationInADialogEndsAtOnceAndKeepsTheChanges) {
    endsKeepingTheChange([](PtySession& s) { s.sendSignal(SIGTERM); }, "SIGTERM");
}

TEST(Signals, AHangUpWithAContinueSignalIsNotLost) {
    endsKeepingTheChange(
        [](PtySession& s) {
            s.sendSignal(SIGHUP);
            s.sendSignal(SIGCONT);
        },
        "SIGHUP and SIGCONT");
}

TEST(Signals, KeptChangesCanBeDiscardedOrKeptForLater) {
    TempDir dir;
    const std::string f = dir.write("f", "abcd");
    auto keepOne = [&] {
        PtySession s({ZUB_BINARY, "f"}, inDirKeeping(dir));
        ASSERT_TRUE(s.waitForOutput(f));
        s.type("Z");
        ASSERT_TRUE(s.waitForText("Zbcd"));
        s.sendSignal(SIGTERM);
        EXPECT_EQ(s.waitExit().code, 4);
    };
    auto answer = [&](const char* key, const char* reply) {
        PtySession s({ZUB_BINARY, "f"}, inDirKeeping(dir));
        EXPECT_TRUE(s.waitForText("were kept when zub ended."));
        s.type(key);
        EXPECT_TRUE(s.waitForText(reply));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0) << "nothing applied, nothing to save";
    };
    keepOne();
    answer("c", "Recovered changes kept for the next time");
    answer("n", "Recovered changes discarded");
    PtySession s({ZUB_BINARY, "f"}, inDirKeeping(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    EXPECT_FALSE(s.waitForText("were kept", Millis(300))) << "discarded for good";
    s.press("M-x");
    s.waitExit();
    EXPECT_EQ(readFile(f), bytesOf("abcd"));
}

TEST(Signals, ASaveOverTheFileSizeLimitFailsAndKeepsTheChanges) {
    TempDir dir;
    const std::string f = dir.write("f", std::string(8192, '.'));
    {
        // ulimit -f counts 512 bytes: the save writes past the 1,024 allowed,
        // the recovery file of one 512-byte block fits in them.
        PtySession s({"/bin/sh", "-c", std::string("ulimit -f 2; exec ") + ZUB_BINARY + " -b 512 f"},
                     inDirKeeping(dir));
        ASSERT_TRUE(s.waitForOutput(f));
        ASSERT_TRUE(s.keys("<C-p><wait:Position:>5000<Enter><wait:05000>W<wait:W>"));
        s.press("F2");
        ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
        s.type("y");
        ASSERT_TRUE(s.waitForText("File too large")) << "the write fails; the editor goes on";
        EXPECT_TRUE(s.running());
        // The changes are still unsaved: ended now, they are kept.
        s.sendSignal(SIGTERM);
        EXPECT_EQ(s.waitExit().code, 4);
    }
    PtySession s({ZUB_BINARY, "f"}, inDirKeeping(dir));
    ASSERT_TRUE(s.waitForText("were kept when zub ended."));
    s.type("y");
    ASSERT_TRUE(s.waitForText("Recovered changes applied"));
    EXPECT_TRUE(saveWithF2(s, f)) << "without the limit the save writes them";
    Bytes expected(8192, '.');
    expected[5000] = 'W';
    EXPECT_EQ(readFile(f), expected);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

}  // namespace
