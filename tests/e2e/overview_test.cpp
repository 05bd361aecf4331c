// The overview strip on a sparse file of 1 TiB through the real binary: the
// holes are told without reading them, the regions with data are found from
// their samples, and keys are answered while the strip fills in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

constexpr int64_t tib = int64_t(1) << 40;
constexpr int dataRows = 22;  // of a 24-row terminal: menu bar and message line
// Bytes a strip row stands for: the file over the data rows, rounded up.
constexpr int64_t regionBytes = tib / dataRows + (tib % dataRows != 0);
constexpr int offsetDigits = 13;  // of 1 TiB + 30,010

// The strip's column: after the offsets' digits.
std::string strip(const PtySession& s) {
    std::string picture;
    for (int r = 1; r <= dataRows; r++)
        picture += s.cell(r, offsetDigits).text;
    return picture;
}

} // namespace

TEST(Overview, SparseTebibyteFillsInWhileKeysAreAnswered) {
    TempDir dir;
    const std::string path = dir.file("disk.img");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    if (::ftruncate(fd, tib) != 0) {
        ::close(fd);
        GTEST_SKIP() << "no sparse file of 1 TiB in " << dir.path();
    }
    // A little data at the start of the regions of rows 6 and 15; holes
    // everywhere else.
    const std::string data(4096, 'x');
    ASSERT_EQ(::pwrite(fd, data.data(), data.size(), 6 * regionBytes), ssize_t(data.size()));
    ASSERT_EQ(::pwrite(fd, data.data(), data.size(), 15 * regionBytes + 100), ssize_t(data.size()));
    ::close(fd);

    PtySession s({ZUB_BINARY, path}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    // The keys go in at once, behind the strip's own: each must be answered
    // whatever the strip still has to do.
    s.press("M-o");
    s.press("Down");
    ASSERT_TRUE(s.waitUntil([&] { return s.row(s.rows() - 1).ends_with("0000000000016"); }, "the cursor down"));
    s.press("Down");
    ASSERT_TRUE(s.waitUntil([&] { return s.row(s.rows() - 1).ends_with("0000000000032"); }, "the cursor down again"));
    const std::string expected = "      .        .      ";
    ASSERT_TRUE(s.waitUntil([&] { return strip(s) == expected; }, "the strip filled in")) << strip(s);
    // The cursor's region is row 0's: the top row is marked.
    EXPECT_TRUE(s.cell(1, offsetDigits).reverse);
    EXPECT_FALSE(s.cell(3, offsetDigits).reverse);

    // To row 6 and its region.
    for (int i = 0; i < 4; i++)
        s.press("Down");
    s.press("M-j");
    std::string target = std::to_string(6 * regionBytes);
    target = std::string(offsetDigits - target.size(), '0') + target;
    ASSERT_TRUE(s.waitUntil([&] { return s.row(s.rows() - 1).ends_with(target); }, "the jump to row 6's region"));
    ASSERT_TRUE(s.waitUntil([&] { return s.cell(7, offsetDigits).reverse && !s.cell(1, offsetDigits).reverse; },
                            "row 6 marked"));
    EXPECT_EQ(s.row(7).substr(0, offsetDigits), target);
    EXPECT_EQ(strip(s), expected);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
