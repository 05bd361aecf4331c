// The file dialog's logic: listing, details, type-ahead and the rules for a
// typed path. Each test runs in its own directory and returns to where it
// started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "harness/temp_dir.h"
#include "ui/file_list.h"

namespace {

using Names = std::vector<std::string>;

// Gives an empty string when the current directory cannot be read.
std::string cwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// The working directory belongs to the whole process. TearDown therefore goes back to the start
// while the temporary directory still exists, since the dir member is destroyed only afterwards.
class FileListTest : public testing::Test {
  protected:
    void SetUp() override {
        start = cwd();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(start.c_str()), 0); }
    void makeDir(const std::string& name) { ASSERT_EQ(mkdir(dir.file(name).c_str(), 0755), 0); }
    std::string start;
    TempDir dir;
};

} // namespace

TEST_F(FileListTest, ListsFilesAndDirectoriesApartSortedIgnoringCase) {
    for (const char* f : {"beta.bin", "Alpha.txt", "alpha.bin", ".hidden", "gamma.TXT"})
        dir.write(f, "x");
    makeDir("Docs");
    makeDir("bin");
    makeDir(".git");
    ASSERT_EQ(symlink("Docs", dir.file("docs-link").c_str()), 0);
    ASSERT_EQ(symlink("beta.bin", dir.file("b-link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);

    FileLists lists;
    // The result counts the files only: 6 here, with three directories listed beside them. Names
    // that begin with a dot are not matched by "*". A link to a directory is listed as a
    // directory, and a link to nothing as a file.
    EXPECT_EQ(listDirectory("*", lists), 6);
    // Ignoring case, "alpha.bin" and "Alpha.txt" first differ at 'b' and 't'; by bytes the capital
    // A would come first.
    EXPECT_EQ(lists.files, (Names{"alpha.bin", "Alpha.txt", "b-link", "beta.bin", "dangling", "gamma.TXT"}));
    EXPECT_EQ(lists.directories, (Names{"bin", "Docs", "docs-link"}));

    // The same lists are passed again, and each call replaces what the one before left in them.
    EXPECT_EQ(listDirectory("*.bin", lists), 2);
    EXPECT_EQ(lists.files, (Names{"alpha.bin", "beta.bin"}));
    EXPECT_EQ(lists.directories, Names{}) << "directories are matched by the pattern too";
    EXPECT_EQ(listDirectory("[Dd]*", lists), 1);
    EXPECT_EQ(lists.files, Names{"dangling"});
    EXPECT_EQ(lists.directories, (Names{"Docs", "docs-link"}));
    EXPECT_EQ(listDirectory("*.txt", lists), 1) << "patterns are case-sensitive";
}

TEST_F(FileListTest, DetailsGiveFlagsTimeAndSize) {
    const std::string f = dir.write("data", std::string(1234, 'x'));
    makeDir("sub");
    dir.write(".dot", "");
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    struct timespec times[2] = {{0, 0}, {0, 0}};
    struct tm when{};
    when.tm_year = 2021 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    // A negative value lets mktime work out whether summer time applies. The fields are local
    // time, so 09:05 is expected in any time zone.
    when.tm_isdst = -1;
    times[0].tv_sec = times[1].tv_sec = mktime(&when);
    ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);

    char out[fileDetailsSize];
    const int length = fileDetails("data", out);
    EXPECT_EQ(length, static_cast<int>(strlen(out)));
    // The five flag places come first, then the local modification time and the size in bytes. The
    // checks below cover d for a directory in the first place, h for a dot name in the fourth and
    // s for a pipe in the fifth.
    EXPECT_STREQ(out, "----- Mar 07 2021 09:05 1234");
    fileDetails("sub", out);
    EXPECT_EQ(std::string(out, 5), "d----");
    fileDetails(".dot", out);
    EXPECT_EQ(std::string(out, 5), "---h-");
    fileDetails("pipe", out);
    EXPECT_EQ(std::string(out, 5), "----s");
    // A file that cannot be found gives length 0 and clears the buffer, so the details of the
    // previous file do not linger.
    EXPECT_EQ(fileDetails("missing", out), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(FileListTest, DetailsMarkWhatThisUserCannotWrite) {
    const std::string f = dir.write("ro", "x");
    ASSERT_EQ(chmod(f.c_str(), 0444), 0);
    auto flags = [] {
        char out[fileDetailsSize];
        fileDetails("ro", out);
        return std::string(out, 5);
    };
    // Root may write to a file whatever its mode bits say, so the r flag can be tested directly
    // only as another user. As root, a child process gives up its rights and does the check.
    if (geteuid() != 0) {
        EXPECT_EQ(flags(), "--r--");
        return;
    }
    // The child's new user needs search permission on this directory to look up "ro".
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(100);
        // The exit status carries the verdict to the parent: 0 for the right flags, 1 for wrong
        // ones, 100 when the rights could not be dropped. _exit keeps the child from going on with
        // the remaining tests.
        _exit(flags() == "--r--" ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// With case ignored, "b" from 0 passes "alpha", which is less, and stops at "Beta", index 1. The
// entry found need not begin with the prefix.
TEST(TypeAhead, FindsTheFirstEntryNotLessThanThePrefix) {
    const Names sorted = {"alpha", "Beta", "beta2", "Charlie", "delta"};
    struct {
        std::string prefix;
        // Entries before this index are not looked at: "a" from 3 gives "Charlie", although
        // "alpha" comes earlier in the list.
        int from;
        bool ignoreCase;
        int expected;
    } cases[] = {
        {"b", 0, true, 1},
        {"be", 1, true, 1},
        {"bet", 2, true, 2},
        {"c", 0, true, 3},
        {"z", 0, true, 4},   // everything is less: the last entry
        {"a", 3, true, 3},   // searching on from the cursor
        // By bytes upper case sorts first: "alpha" is not less than "B", and
        // "Beta" is less than "b".
        {"B", 0, false, 0},
        {"b", 1, false, 2},
        {"", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix + " from " + std::to_string(c.from));
        EXPECT_EQ(typeAheadIndex(sorted, c.prefix, c.from, c.ignoreCase), c.expected);
    }
    // An empty list has no last entry to fall back on, so the result is -1.
    EXPECT_EQ(typeAheadIndex({}, "a", 0, true), -1);
}

// Each call may change the working directory, and the relative paths that follow build on where
// the last successful one ended. The returned string is the pattern to list with.
TEST_F(FileListTest, TypedPathsChangeDirectoryAndPattern) {
    makeDir("sub");
    dir.write("sub/inner.bin", "x");
    makeDir("sub/deeper");
    bool entered = false;

    EXPECT_EQ(startFromPath("sub", &entered), "*");
    EXPECT_TRUE(entered);
    // getcwd reports the path with symbolic links resolved, so this comparison needs the temporary
    // directory's own path to contain none.
    EXPECT_EQ(cwd(), dir.file("sub"));

    EXPECT_EQ(startFromPath("..", &entered), "*");
    EXPECT_EQ(cwd(), dir.path());

    // The part before the last slash is entered and the rest becomes the pattern.
    EXPECT_EQ(startFromPath("sub/*.bin", &entered), "*.bin");
    EXPECT_TRUE(entered);
    EXPECT_EQ(cwd(), dir.file("sub"));

    EXPECT_EQ(enterDirectory("deeper", &entered), "*");
    EXPECT_EQ(cwd(), dir.file("sub/deeper"));
    // A failed change still returns "*" but leaves the working directory alone, so only the flag
    // tells the two outcomes apart.
    EXPECT_EQ(enterDirectory("nosuch", &entered), "*");
    EXPECT_FALSE(entered);
    EXPECT_EQ(cwd(), dir.file("sub/deeper"));

    EXPECT_EQ(startFromPath(dir.file("missing/new.bin"), &entered), "new.bin");
    EXPECT_FALSE(entered) << "a directory that does not exist is not entered";
    EXPECT_EQ(cwd(), dir.file("sub/deeper"));

    // The file need not exist: its directory does, so that is entered and the name is handed back
    // as the pattern.
    EXPECT_EQ(startFromPath(dir.file("new.bin"), &entered), "new.bin");
    EXPECT_TRUE(entered);
    EXPECT_EQ(cwd(), dir.path());
}

// A name that matches no listed file can be taken literally, as for a file yet to be created. Any
// of '*', '?' or '[' makes it a pattern instead, and an empty name is no answer.
TEST(TypedName, IsTheAnswerOnlyWhenNothingMatchesAndItHasNoWildcards) {
    FileLists none;
    FileLists some;
    some.files = {"new.bin"};
    EXPECT_TRUE(typedNameIsAnswer("new.bin", none));
    EXPECT_FALSE(typedNameIsAnswer("new.bin", some));
    for (const char* pattern : {"*", "*.bin", "a?c", "[ab]"})
        EXPECT_FALSE(typedNameIsAnswer(pattern, none)) << pattern;
    EXPECT_FALSE(typedNameIsAnswer("", none));
}
