// TargetFile: a new file takes its name only when committed, with the
// permissions it was given; an abandoned or failed one leaves the directory
// as it was.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "store/target_file.h"
#include "store_fixture.h"

namespace {

std::set<std::string> namesIn(const TempDir& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.path().c_str())) {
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

bool write(TargetFile& t, const std::string& text) {
    return platform::writeSequential(t.handle(), int64_t(text.size()), text.data()) == int64_t(text.size());
}

// The umask for one test.
class Umask {
  public:
    explicit Umask(mode_t mask) : old(umask(mask)) {}
    ~Umask() { umask(old); }

  private:
    mode_t old;
};

} // namespace

TEST(TargetFile, NewFileTakesTheNameOnlyWhenCommitted) {
    Umask mask(027);
    TempDir dir;
    const std::string path = dir.file("new");
    const auto before = namesIn(dir);
    TargetFile t = TargetFile::fresh(path, 0775);
    ASSERT_TRUE(t.valid());
    ASSERT_TRUE(write(t, "CONTENT"));
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "named before it is complete";
    platform::Handle reader = t.openreader();
    ASSERT_NE(reader, platform::invalidHandle);
    EXPECT_EQ(t.commit(), 0);
    EXPECT_EQ(readFile(path), bytesOf("CONTENT"));
    EXPECT_EQ(modeOf(path), 0750u);
    char back[7];
    EXPECT_EQ(platform::readAt(reader, 0, 7, back), 7) << "the reader reads the file named";
    platform::closeFile(reader);
    auto after = before;
    after.insert("new");
    EXPECT_EQ(namesIn(dir), after);
}

TEST(TargetFile, ReplacementKeepsTheOldFileUntilCommittedAndItsPermissions) {
    Umask mask(077);
    TempDir dir;
    const std::string path = dir.write("old", "OLD");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    platform::FileInformation old;
    ASSERT_TRUE(platform::linkInformation(path.c_str(), &old));
    TargetFile t = TargetFile::replacing(path, old);
    ASSERT_TRUE(t.valid());
    ASSERT_TRUE(write(t, "NEW CONTENT"));
    EXPECT_EQ(readFile(path), bytesOf("OLD"));
    EXPECT_EQ(t.commit(), 0);
    EXPECT_EQ(readFile(path), bytesOf("NEW CONTENT"));
    EXPECT_EQ(modeOf(path), 0644u) << "the old file's bits, not the umask's";
}

// Abandoned by hand, by going out of scope, or failing to take the name:
// the directory holds what it held, and whatever holds the name is kept.
TEST(TargetFile, AbandonedOrFailedLeavesTheDirectoryAsItWas) {
    TempDir dir;
    const std::string fresh = dir.file("fresh");
    const std::string old = dir.write("old", "OLD");
    platform::FileInformation oldinfo;
    ASSERT_TRUE(platform::linkInformation(old.c_str(), &oldinfo));
    const auto before = namesIn(dir);
    {
        TargetFile t = TargetFile::fresh(fresh, 0666);
        ASSERT_TRUE(write(t, "PART"));
        t.abandon();
        EXPECT_EQ(t.commit(), EBADF);
    }
    {
        TargetFile t = TargetFile::replacing(old, oldinfo);
        ASSERT_TRUE(write(t, "PART"));
    }
    EXPECT_EQ(namesIn(dir), before);
    EXPECT_EQ(readFile(old), bytesOf("OLD"));

    // A file made under the new name meanwhile is not replaced unasked.
    TargetFile t = TargetFile::fresh(fresh, 0666);
    ASSERT_TRUE(write(t, "MINE"));
    dir.write("fresh", "THEIRS");
    EXPECT_EQ(t.commit(), EEXIST);
    EXPECT_EQ(readFile(fresh), bytesOf("THEIRS"));
    auto after = before;
    after.insert("fresh");
    EXPECT_EQ(namesIn(dir), after);
}
