// Recording keys, playing them back, saving them to a macro file and playing
// that file at start-up, through the real binary: the bytes saved afterwards
// tell which keys ran. These tests look at the recording and macro files
// themselves, run two editors one after the other or kill one; the other
// macro tests are case folders (cases/macros-*).
#include <gtest/gtest.h>
#include <dirent.h>

#include <csignal>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// F9 saves the recording, F10 plays a macro file.
PtyOptions withMacroKeys(TempDir& dir) {
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.write("zubrc", "keys kf9 = saverecord\nkeys kf10 = playkeysfile\n");
    return o;
}

// The name of the recording file left in dir, empty when there is none.
std::string recordingFileIn(const TempDir& dir) {
    std::string found;
    if (DIR* d = opendir(dir.path().c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name).rfind("zubrecord-", 0) == 0)
                found = dir.file(e->d_name);
        closedir(d);
    }
    return found;
}

} // namespace

TEST(Macros, RecordedKeysPlayBackWithoutTheEndKey) {
    TempDir dir;
    std::string f = dir.write("f", "abcdefgh");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("C-t");
    ASSERT_TRUE(s.waitForText("Recording to " + dir.path() + "/zubrecord-"));
    ASSERT_TRUE(s.waitForText("press Control-t to end"));
    s.type("XY");
    s.press("C-t");
    ASSERT_TRUE(s.waitForText("End recording"));
    s.press("F4");
    ASSERT_TRUE(s.waitInputConsumed());
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("XYXYefgh")) << "typed once, played once";
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(recordingFileIn(dir), "") << "quitting deletes the recording's file";
}

TEST(Macros, SavedRecordingPlaysAtStartUp) {
    TempDir dir;
    std::string f = dir.write("f", "abcd");
    {
        PtySession s({ZUB_BINARY, "f"}, withMacroKeys(dir));
        ASSERT_TRUE(s.waitForOutput(f));
        s.press("C-t");
        ASSERT_TRUE(s.waitForText("Recording to"));
        s.type("Q");
        s.press("Right");
        s.type("R");
        s.press("C-t");
        ASSERT_TRUE(s.waitForText("End recording"));
        s.press("F9");
        ASSERT_TRUE(s.waitForText("Save key strokes"));
        s.type("m.zubk");
        s.press("Enter");
        ASSERT_TRUE(s.waitForText("Keys strokes saved to " + dir.file("m.zubk")));
        s.press("M-x");
        ASSERT_TRUE(s.waitForText("before leaving?")); // the unsaved typing
        s.type("n");
        s.waitExit();
    }
    EXPECT_EQ(readFile(f), bytesOf("abcd"));
    const Bytes macro = readFile(dir.file("m.zubk"));
    ASSERT_GE(macro.size(), 59u);
    EXPECT_EQ(Bytes(macro.end() - 9, macro.end()), bytesOf("\x9a\xc4zub end"));

    PtySession s({ZUB_BINARY, "-s", "m.zubk", "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    ASSERT_TRUE(s.waitInputConsumed());
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("QbRd"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Macros, TheRecordingOfAKilledEditorPlaysWithoutItsLastTwoBytes) {
    TempDir dir;
    std::string f = dir.write("f", "......");
    {
        PtySession s({ZUB_BINARY, "f"}, inDir(dir));
        ASSERT_TRUE(s.waitForOutput(f));
        s.press("C-t");
        ASSERT_TRUE(s.waitForText("Recording to"));
        s.type("abcde");
        ASSERT_TRUE(s.waitInputConsumed());
        ASSERT_TRUE(s.waitForText("abcde"));
        s.sendSignal(SIGKILL);
        s.waitExit();
    }
    const std::string left = recordingFileIn(dir);
    ASSERT_NE(left, "") << "the recording survives the editor";

    PtySession s({ZUB_BINARY, "-s", left, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("End is missing, continue?"));
    s.type("y");
    ASSERT_TRUE(s.waitInputConsumed());
    EXPECT_TRUE(saveWithF2(s, f));
    // The last 2 bytes are dropped: the "e" and the pause after it, or
    // pauses between the keys with the "d" and the "e" as well.
    const Bytes played = readFile(f);
    EXPECT_TRUE(played == bytesOf("abcd..") || played == bytesOf("abc...")) << std::string(played.begin(), played.end());
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Macros, QuitWhileRecordingOffersToSaveAndCanBeCancelled) {
    TempDir dir;
    std::string f = dir.write("f", "abcd");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("C-t");
    ASSERT_TRUE(s.waitForText("Recording to"));
    s.press("Right");
    s.press("Right");
    s.press("M-x");
    const char* question = "Save the keysstrokes you are recording (quit will be included)? (y/n/c)";
    ASSERT_TRUE(s.waitForText(question));
    s.type("c");
    ASSERT_TRUE(s.waitForText("Cancelled!"));
    EXPECT_NE(recordingFileIn(dir), "");
    s.press("M-x");
    ASSERT_TRUE(s.waitForText(question));
    s.type("n");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(recordingFileIn(dir), "") << "the recording's file is deleted";
}
