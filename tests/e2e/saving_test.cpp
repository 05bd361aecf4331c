// Saving through the real binary where the test must act between keys or
// look at files besides the one edited: another program shortening the file,
// a symbolic link swapped in before the answer, save as that fails part way,
// and the permission bits of a copy. The other saving tests are case folders
// (cases/typing-*, cases/save-as-*).
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('a' + i % 26);
    return s;
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

unsigned modeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// Puts the cursor on offset through the position dialog.
::testing::AssertionResult goTo(PtySession& s, const std::string& offset) {
    s.press("C-p");
    if (auto r = s.waitForText("Position:"); !r)
        return r;
    s.type(offset);
    s.press("Enter");
    return s.waitForTextOnRow(s.rows() - 1, std::string(5 - offset.size(), '0') + offset);
}

// Chooses name in the "Save as" dialog, answering yes when it exists.
void chooseTarget(PtySession& s, const std::string& name, bool exists) {
    s.type(name);
    s.press("Enter");
    if (exists) {
        s.waitForText("Name:  " + name);
        s.press("Enter");
        s.waitForText("exists, overwrite? (y/n)");
        s.type("y");
    }
}

} // namespace

// Bytes typed where the file no longer reaches cannot be stored: the save
// says so, nothing is written, and leaving still asks.
TEST(Saving, FileShortenedByAnotherProgramKeepsTheTypedChangeUnsaved) {
    TempDir dir;
    const std::string f = dir.write("f", letters(5000));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    ASSERT_TRUE(goTo(s, "4500"));
    ASSERT_EQ(truncate(f.c_str(), 4000), 0);
    s.type("XYZ");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "04503"));
    s.press("F2");
    // The question about the other program may come first.
    ASSERT_TRUE(s.waitUntil([&] { return s.screenContains("changed by other process") || s.screenContains("Not saved"); },
                            "the question or the refusal"));
    if (s.screenContains("changed by other process"))
        s.type("y");
    EXPECT_TRUE(s.waitForText("Not saved: the file holds only 4000 bytes"));
    EXPECT_FALSE(s.screenContains("Saved"));
    EXPECT_EQ(readFile(f), bytesOf(letters(4000)));
    EXPECT_TRUE(leaveWithoutSaving(s, f));
}

// The name is made a symbolic link to another file while the question is
// shown: the save is refused, and neither file is written.
TEST(Saving, SymbolicLinkSwappedInBeforeTheAnswerIsNotWrittenThrough) {
    TempDir dir;
    const std::string f = dir.write("f", "ORIGINAL");
    const std::string victim = dir.write("victim", "VICTIM!!");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.type("X");
    s.press("F2");
    ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
    const std::string swap = dir.file("swap");
    ASSERT_EQ(symlink(victim.c_str(), swap.c_str()), 0);
    ASSERT_EQ(rename(swap.c_str(), f.c_str()), 0);
    s.type("y");
    EXPECT_TRUE(s.waitForText("Not saved: " + f + " is another file now"));
    EXPECT_EQ(readFile(victim), bytesOf("VICTIM!!"));
    EXPECT_TRUE(leaveWithoutSaving(s, f));
}

// With -d the content runs past the file's data, so writing the copy fails
// after its first block: the target is as it was, and nothing is left over.
TEST(SaveAs, CopyThatFailsPartWayLeavesTheTargetAsItWas) {
    const struct {
        const char* name;
        const char* before;  // null: no such file
    } cases[] = {{"copy", nullptr}, {"old", "OLD CONTENT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("f", letters(3000));
        const std::string target = dir.file(c.name);
        if (c.before)
            dir.write(c.name, c.before);
        PtySession s({ZUB_BINARY, "-d", "4096", "-e", "saveas", "f"}, inDir(dir));
        ASSERT_TRUE(s.waitForText("Name:  *"));
        const std::set<std::string> names = namesIn(dir.path());
        chooseTarget(s, c.name, c.before != nullptr);
        EXPECT_TRUE(s.waitForText("Error writing to " + target));
        if (c.before)
            EXPECT_EQ(readFile(target), bytesOf(c.before));
        else
            EXPECT_NE(access(target.c_str(), F_OK), 0) << "target made";
        EXPECT_EQ(namesIn(dir.path()), names);
        ASSERT_TRUE(s.waitForText("Name:  *"));
        s.press("Esc");
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}

// A new copy has the source's permission bits less the umask and without
// set-id bits, as cp makes it; a file replaced keeps its own.
TEST(SaveAs, CopyTakesPermissionsAsCpWould) {
    const struct {
        unsigned source;
        unsigned existing;  // 0: a new name
        unsigned copy;
    } cases[] = {{0755, 0, 0750}, {04770, 0, 0750}, {0600, 0, 0600}, {0755, 0604, 0604}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::oct << c.source << " onto " << c.existing);
        TempDir dir;
        const std::string f = dir.write("f", "SOURCE");
        ASSERT_EQ(chmod(f.c_str(), c.source), 0);
        const std::string copy = dir.file("copy");
        if (c.existing) {
            dir.write("copy", "OLD");
            ASSERT_EQ(chmod(copy.c_str(), c.existing), 0);
        }
        const mode_t old = umask(027);
        PtySession s({ZUB_BINARY, "-e", "saveas", "f"}, inDir(dir));
        umask(old);
        ASSERT_TRUE(s.waitForText("Name:  *"));
        chooseTarget(s, "copy", c.existing != 0);
        ASSERT_TRUE(s.waitForText("Saved all to " + copy));
        EXPECT_EQ(readFile(copy), bytesOf("SOURCE"));
        EXPECT_EQ(modeOf(copy), c.copy) << std::oct << modeOf(copy);
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}
