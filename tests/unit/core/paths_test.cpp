/*
 * Exercises path folding, temporary names and the one-byte zero file against a real file system.
 * The path cases compare strings only, while the others work inside a TempDir and check both the
 * returned value and what is left on disk. Refusals of the zero file are also checked through the
 * text captured from stderr, so a case must fail for the expected reason.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/paths.h"
#include "core/temp_files.h"
#include "harness/temp_dir.h"

TEST(AbsolutePath, FoldsDotsWithoutResolvingLinks) {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // Relative inputs are expected under the working directory; when that is "/", adding another
    // slash would give "//x", hence the two forms in the table.
    std::string here = cwd;
    struct {
        std::string in, out;
    } cases[] = {
        {"/a/b/../c/./d", "/a/c/d"},
        {"//a///b/", "/a/b"},
        {"/..", "/"},
        {"/a/../../b", "/b"},
        {"x", here == "/" ? "/x" : here + "/x"},
        {"./x/../y", here == "/" ? "/y" : here + "/y"},
    };
    for (auto& c : cases)
        EXPECT_EQ(absolutePath(c.in), c.out) << c.in;
}

TEST(TempFiles, SlotsFollowTheEnvironmentAndNamesAreUnique) {
    TempDir dir;
    setenv("TMPDIR", dir.path().c_str(), 1);
    EXPECT_EQ(tempDirOfSlot(0), dir.path());
    EXPECT_EQ(tempDirOfSlot(3), "");
    EXPECT_EQ(tempDirOfSlot(6), "/tmp");
    char small[8];
    // "longname" alone fills all 8 bytes, leaving no room for the directory, the slash or the
    // terminating null.
    EXPECT_EQ(tempDirPath(small, sizeof small, 0, "longname"), 0) << "a name that does not fit is refused";
    char a[4096], b[4096];
    int fa = -1;
    // The result is the offset of the file name within the path: with a directory of 8 characters,
    // the slash sits at 8 and the name starts at 9.
    ASSERT_EQ(makeTempName(a, sizeof a, "zubXXXXXX", &fa), static_cast<int>(dir.path().size()) + 1);
    ASSERT_EQ(makeTempName(b, sizeof b, "zubXXXXXX"), static_cast<int>(dir.path().size()) + 1);
    EXPECT_STRNE(a, b);
    EXPECT_GE(fa, 0);
    close(fa);
    EXPECT_EQ(access(b, F_OK), 0) << "the name is taken by a new file";
    EXPECT_FALSE(canCreate(b)) << "an existing file is never reused";
    EXPECT_TRUE(canCreate(dir.file("fresh").c_str()));
    EXPECT_NE(access(dir.file("fresh").c_str(), F_OK), 0) << "canCreate removes its probe";
    unsetenv("TMPDIR");
}

TEST(TempFiles, ZeroFileIsCreatedAndChecked) {
    TempDir dir;
    std::string path = dir.file(".neededbyzub");
    EXPECT_TRUE(ensureZeroFile(path));
    EXPECT_EQ(readFile(path), Bytes{0});
    EXPECT_TRUE(ensureZeroFile(path)) << "an existing good zero file is accepted";
    testing::internal::CaptureStderr();
    // Two bytes fail on size; the single "a" below has the right size and fails on content.
    EXPECT_FALSE(ensureZeroFile(dir.write("big", "ab")));
    EXPECT_FALSE(ensureZeroFile(dir.write("wrong", "a")));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("big: wrong size. Remove " + dir.file("big") + " and try again\n"), std::string::npos) << err;
    EXPECT_NE(err.find("wrong has wrong content. Remove "), std::string::npos) << err;
    // The link's target is the good zero file accepted above, so only the link itself can cause
    // the refusal.
    ASSERT_EQ(symlink(path.c_str(), dir.file("link").c_str()), 0);
    EXPECT_FALSE(ensureZeroFile(dir.file("link"))) << "a planted link is not followed";
}

// Anyone may plant something under the well-known name in a shared
// directory: a fifo must not make the check wait, a file others can write
// must not be taken, and neither is made again over.
TEST(TempFiles, ZeroFileOthersControlIsNotUsed) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string open = dir.write("open", Bytes{0});
    // chmod sets the mode exactly, whereas a mode given at creation is reduced by the umask. The
    // content is a valid zero byte, leaving the write bit for others as the reason to refuse.
    ASSERT_EQ(chmod(open.c_str(), 0446), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ensureZeroFile(fifo));
    EXPECT_FALSE(ensureZeroFile(open));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(fifo + " is not used: not a regular file\n"), std::string::npos) << err;
    EXPECT_NE(err.find(open + " is not used: writable by others\n"), std::string::npos) << err;
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
