// The save question after another process changed the file names the file,
// and with a long name is wider than the terminal: it must wrap so that the
// choices (what "y" does) can be read, and the data it covered comes back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

} // namespace

TEST(Question, ChangedByOtherProcessShowsAllOfItself) {
    TempDir dir;
    const std::string name = "a-file-whose-name-is-long-enough-that-the-question-about-it-wraps.bin";
    const std::string f = dir.write(name, std::string(64, 'a'));
    // Six rows below the menu bar: the question covers data rows.
    PtySession s({ZUB_BINARY, name}, inDir(dir, 7, 80));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.type("x");
    ASSERT_TRUE(s.waitForTextOnRow(1, "00000 78 61"));
    // Another process writes the file: a new time stamp.
    writeFile(f, Bytes(64, 'b'));
    struct timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 5, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), later, 0), 0);
    s.press("F2");
    const int last = s.rows() - 1;
    ASSERT_TRUE(s.waitForTextOnRow(last, "(n/y)"));
    EXPECT_FALSE(s.screenContains("00054")) << "the question covers the rows above the message line";
    // Rows break inside the long name and at blanks: compare without blanks.
    const std::string question = "Error:: " + f + " changed by other process. Add modified screens (";
    EXPECT_NE(withoutBlanks(s.screenText()).find(withoutBlanks(question)), std::string::npos) << s.screenText();
    s.type("n");
    ASSERT_TRUE(s.waitForTextOnRow(last, "Not saved"));
    EXPECT_TRUE(s.waitUntil([&] { return !s.screenContains("changed by other process"); }, "the question gone"));
    for (const char* row : {"00000 78 61", "00018 61", "00036 61", "00054 61", "00072"})
        EXPECT_TRUE(s.screenContains(row)) << row << ": the data is drawn again";
    EXPECT_EQ(readFile(f), Bytes(64, 'b'));
}
