// Which files openTrusted opens: a regular file of the user's (or root's)
// that others cannot write, never waiting on a fifo.
#include "core/trusted_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "harness/temp_dir.h"

namespace {

// Serves as both owner and group of the file given away. The run that uses it is root's, so the id
// only has to differ from root's own.
constexpr uid_t nobody = 65534;

struct Planted {
    const char* what;
    bool noFollow;
    Refusal expected;
};

// Makes the thing named what at path; false when this user cannot.
bool plant(const TempDir& dir, const std::string& what, const std::string& path) {
    // The file is made under a scratch name and then renamed, because the caller hands over the
    // full path of the final place.
    if (what == "own file") {
        dir.write("f", "x");
        return rename(dir.file("f").c_str(), path.c_str()) == 0;
    }
    if (what == "fifo")
        return mkfifo(path.c_str(), 0644) == 0;
    if (what == "directory")
        return mkdir(path.c_str(), 0755) == 0;
    if (what == "link to own file") {
        dir.write("target", "x");
        return symlink(dir.file("target").c_str(), path.c_str()) == 0;
    }
    // The kinds left all begin as a regular file already in place and then differ in mode or owner
    // only, so a refusal can be put down to that one change.
    dir.write("f", "x");
    if (rename(dir.file("f").c_str(), path.c_str()) != 0)
        return false;
    // The mode is set by chmod because the umask does not touch it. In 0646 the last digit lets
    // others write; in 0664 below only the group may.
    if (what == "writable by others")
        return chmod(path.c_str(), 0646) == 0;
    if (what == "writable by the group")
        return chmod(path.c_str(), 0664) == 0;
    if (what == "file of another user")
        return geteuid() == 0 && chown(path.c_str(), nobody, nobody) == 0;
    return false;
}

} // namespace

TEST(TrustedFile, OnlyRegularFilesOfTheUserThatOthersCannotWrite) {
    // The link has two rows: its target is acceptable, so the noFollow flag alone decides between
    // success and a failed open.
    const Planted cases[] = {
        {"own file", true, Refusal::none},
        {"writable by the group", true, Refusal::none},
        {"link to own file", false, Refusal::none},
        {"link to own file", true, Refusal::openFailed},
        {"fifo", true, Refusal::notRegular},
        {"directory", true, Refusal::notRegular},
        {"writable by others", true, Refusal::writableByOthers},
        {"file of another user", true, Refusal::otherOwner},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.noFollow ? ", no links" : ""));
        // Each case gets a fresh directory, as the names f and planted are used again.
        TempDir dir;
        const std::string path = dir.file("planted");
        // Root must be able to plant every kind, so a failure there fails the test; for other
        // users the case is skipped.
        if (!plant(dir, c.what, path)) {
            EXPECT_NE(geteuid(), 0u) << "only root may give a file away";
            continue;
        }
        Refusal refusal = Refusal::none;
        const int fd = openTrusted(path.c_str(), c.noFollow, refusal);
        EXPECT_EQ(refusal, c.expected) << refusalText(refusal, errno);
        EXPECT_EQ(fd >= 0, c.expected == Refusal::none);
        if (fd >= 0) {
            // Each accepted path leads to a file written with x, so a read of one byte returns 1
            // and not the 0 of an end of file. The test closes the descriptor itself.
            char byte = 0;
            EXPECT_EQ(read(fd, &byte, 1), 1) << "the descriptor reads";
            close(fd);
        }
    }
}
