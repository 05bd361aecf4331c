// Disks through the real binary: loop devices over image files listed by
// selectdisk with their size, label and file-system type, opened, edited and
// saved in whole sectors; a mounted file system marked and the save to it
// asked about; a device this user may only read; devices that shrink or are
// detached while open; a damaged partition table; the information box.
// Every test needs root and loop devices (and some mkfs.ext4 or mount); it
// skips with the reason when it cannot have them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/editor_session.h"
#include "harness/loop_device.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Alt-d lists the disks, Alt-f shows the information box, Alt-a saves as,
// Alt-e and Alt-t extend and truncate.
const char* const diskKeys = "keys 27 100 = selectdisk\nkeys 27 102 = filedata\nkeys 27 97 = saveas\n"
                             "keys 27 101 = extend\nkeys 27 116 = truncate\nkeys 27 111 = togglereadonly\n";

// What the system says when it refuses to write a device in use.
std::string platformBusyText() { return strerror(EBUSY); }

Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 7 + i / 512);
    return b;
}

// A test folder with the configuration, an image and a loop device over it.
struct DiskFixture {
    TempDir dir;
    std::string image;
    std::unique_ptr<LoopDevice> loop;
    std::string skip; // why the test cannot run; empty when it can

    // An image of size bytes; with label, an ext4 file system of that label
    // (blocks of 4096 bytes, so that it mounts on either sector size).
    DiskFixture(size_t size, int sectorsize, const char* label = nullptr, const Bytes* content = nullptr) {
        dir.write("zubrc", diskKeys);
        image = dir.write("disk.img", content ? *content : pattern(size));
        if (label && !runProgram({"mkfs.ext4", "-q", "-F", "-b", "4096", "-L", label, image})) {
            skip = "mkfs.ext4 is not installed";
            return;
        }
        loop = std::make_unique<LoopDevice>(image, sectorsize, content != nullptr);
        if (loop->path().empty())
            skip = loop->reason;
    }
    const std::string& device() const { return loop->path(); }
    PtyOptions options(int rows = 24, int cols = 120) const {
        PtyOptions o = inDir(dir, rows, cols);
        o.env["ZUBRC"] = dir.file("zubrc");
        return o;
    }
};

// The row of the disk list that shows device, or -1.
int listRow(const PtySession& s, const std::string& device) {
    for (int r = 0; r < s.rows(); ++r)
        if (s.row(r).find(device + " ") != std::string::npos)
            return r;
    return -1;
}

// Alt-d, then types the name ahead (the list moves to its line, however
// many devices the machine has) and waits for the line of device holding
// every one of parts.
::testing::AssertionResult listShows(PtySession& s, const std::string& device, const std::vector<std::string>& parts) {
    s.press("M-d");
    if (auto r = s.waitForText("Select drive and Press Enter"); !r)
        return r;
    s.type(device + " ");
    return s.waitUntil(
        [&] {
            const int r = listRow(s, device);
            if (r < 0)
                return false;
            for (const std::string& p : parts)
                if (s.row(r).find(p) == std::string::npos)
                    return false;
            return true;
        },
        "the line of " + device + " in the disk list");
}

// Chooses the line the list is on and waits for the message line to name
// device (opened, or why not).
::testing::AssertionResult choose(PtySession& s, const std::string& device) {
    s.press("Enter");
    return s.waitForTextOnRow(s.rows() - 1, device);
}

// The device's bytes [offset, offset + count), read by dd around the page
// cache in whole sectors.
Bytes deviceBytes(const std::string& device, int sectorsize, size_t offset, size_t count) {
    const size_t first = offset / size_t(sectorsize);
    const size_t sectors = (offset + count + size_t(sectorsize) - 1) / size_t(sectorsize) - first;
    std::string out;
    const std::string dump = device + ".dump";
    runProgram({"dd", "if=" + device, "of=/dev/stdout", "bs=" + std::to_string(sectorsize),
                "skip=" + std::to_string(first), "count=" + std::to_string(sectors), "iflag=direct", "status=none"},
               &out);
    Bytes b(out.begin(), out.end());
    const size_t from = offset - first * size_t(sectorsize);
    if (b.size() < from + count)
        return b;
    return Bytes(b.begin() + long(from), b.begin() + long(from + count));
}

// Puts the cursor on a decimal offset through the position dialog, and
// waits until the dialog is gone.
::testing::AssertionResult goTo(PtySession& s, size_t offset) {
    s.press("C-p");
    if (auto r = s.waitForText("Position:"); !r)
        return r;
    s.type(std::to_string(offset));
    s.press("Enter");
    return s.waitUntil([&] { return !s.screenContains("Position:"); }, "the position dialog closed");
}

// Types text at the cursor and waits until the cursor has moved past it
// (the message line shows the offset after the last byte).
::testing::AssertionResult typeAt(PtySession& s, size_t offset, const std::string& text) {
    s.type(text);
    const std::string after = std::to_string(offset + text.size());
    return s.waitUntil(
        [&] {
            const std::string line = s.row(s.rows() - 1);
            const size_t n = line.size(), k = after.size();
            return n >= k && line.compare(n - k, k, after) == 0 && (n == k || line[n - k - 1] == '0' || line[n - k - 1] == ' ');
        },
        "the offset " + after + " at the end of the message line");
}

// A device chosen from the list opens read-only: Read only (Alt-o in these
// tests' keys) allows changes.
::testing::AssertionResult allowChanges(PtySession& s) {
    s.press("M-o");
    return s.waitForTextOnRow(s.rows() - 1, "Changes allowed");
}

// F2 on a change, yes to the question, and the refusal of the write: the
// system's reason on the message line, whatever its words.
::testing::AssertionResult saveWithF2Refused(PtySession& s) {
    s.press("F2");
    if (auto r = s.waitForText("Do you really want to save changes? (y/n)"); !r)
        return r;
    s.type("y");
    return s.waitUntil(
        [&] {
            const std::string line = s.row(s.rows() - 1);
            return line.find("Permission denied") != std::string::npos ||
                   line.find("Operation not permitted") != std::string::npos ||
                   line.find("Read-only file system") != std::string::npos;
        },
        "the system's refusal on the message line");
}

class DiskSectors : public ::testing::TestWithParam<int> {};

// The list line and the information box of an ext4 loop device; typed bytes
// that cross a sector boundary reach the device, and nothing else changes.
TEST_P(DiskSectors, ListedOpenedAndAnEditAcrossASectorBoundarySaved) {
    const int sector = GetParam();
    DiskFixture f(16 << 20, sector, "ZUBTEST");
    if (!f.skip.empty())
        GTEST_SKIP() << f.skip;
    const Bytes before = readFile(f.image);
    f.dir.write("start", "x");
    PtySession s({ZUB_BINARY, "start"}, f.options());
    ASSERT_TRUE(s.waitForText("Press F1"));
    ASSERT_TRUE(listShows(s, f.device(), {"16777216", "FIXED", "ext4 ZUBTEST"}));
    ASSERT_TRUE(choose(s, f.device()));
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, f.device() + " opened read only: Alt-t,e allows changes"));
    s.type("0");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Read only: changes are refused"));
    ASSERT_TRUE(allowChanges(s));

    s.press("M-f");
    const std::vector<std::string> box = {"File system ext4, label ZUBTEST", "*** No mountpoints *** FIXED 16777216",
                                          "sectors of " + std::to_string(sector) + " bytes", "  Ok  "};
    ASSERT_TRUE(s.waitUntil(
        [&] { return std::all_of(box.begin(), box.end(), [&](const std::string& t) { return s.screenContains(t); }); },
        "the information box of the device"));
    s.press("Enter");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("File system ext4"); }, "the box closed"));

    const size_t at = size_t(sector) * 3 - 2;
    ASSERT_TRUE(goTo(s, at));
    ASSERT_TRUE(typeAt(s, at, "WXYZ"));
    ASSERT_TRUE(saveWithF2(s, f.device()));
    EXPECT_EQ(deviceBytes(f.device(), sector, at - 2, 8),
              (Bytes{before[at - 2], before[at - 1], 'W', 'X', 'Y', 'Z', before[at + 4], before[at + 5]}));
    s.press("M-x");
    ASSERT_EQ(s.waitExit().code, 0);

    f.loop->detach();
    Bytes expected = before;
    std::copy_n("WXYZ", 4, expected.begin() + long(at));
    EXPECT_TRUE(readFile(f.image) == expected) << "bytes besides the edit changed";
}

INSTANTIATE_TEST_SUITE_P(LoopDevices, DiskSectors, ::testing::Values(512, 4096));

// A mounted file system is marked in the list, and saving to its device
// asks first: n writes nothing; y writes, unless the kernel refuses writes
// to a mounted device (then its reason shows and the change stays).
TEST(Disks, MountedFileSystemMarkedAndSavingToItAsksFirst) {
    DiskFixture f(16 << 20, 512, "MOUNTED");
    if (!f.skip.empty())
        GTEST_SKIP() << f.skip;
    const std::string mnt = f.dir.file("mnt");
    mkdir(mnt.c_str(), 0755);
    if (!runProgram({"mount", f.device(), mnt}))
        GTEST_SKIP() << "mounting is not possible here";
    struct Unmount {
        std::string at;
        ~Unmount() { runProgram({"umount", at}); }
    } unmount{mnt};

    f.dir.write("start", "x");
    PtySession s({ZUB_BINARY, "start"}, f.options());
    ASSERT_TRUE(s.waitForText("Press F1"));
    // Save as onto the device (written in place) asks the same, after the
    // question about overwriting.
    s.press("M-a");
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.type(f.device());
    s.press("Enter");
    // The dialog enters /dev and offers the name there.
    ASSERT_TRUE(s.waitForText("Name:  " + f.device().substr(5)));
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("exists, overwrite? (y/n)"));
    s.type("y");
    ASSERT_TRUE(s.waitForText(f.device() + " is mounted on " + mnt));
    s.type("n");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not saved"));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Name:"); }, "the file dialog closed"));
    EXPECT_EQ(deviceBytes(f.device(), 512, 0, 1), Bytes{0});

    ASSERT_TRUE(listShows(s, f.device(), {"ext4 MOUNTED", "mounted on " + mnt}));
    ASSERT_TRUE(choose(s, f.device()));
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, f.device() + " is mounted on " + mnt +
                                                     ": read only (Alt-t,e); saving to it asks first"));
    ASSERT_TRUE(allowChanges(s));
    // Offset 100 lies in the boot area, which ext4 leaves alone.
    ASSERT_TRUE(goTo(s, 100));
    ASSERT_TRUE(typeAt(s, 100, "Q"));
    const std::string question = f.device() + " is mounted on " + mnt;
    for (const char answer : {'n', 'y'}) {
        s.press("F2");
        ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
        s.type("y");
        ASSERT_TRUE(s.waitUntil([&] { return s.screenContains(question) && s.screenContains("Save anyway? (y/n)"); },
                                "the question about the mounted file system"));
        s.type(std::string(1, answer));
        if (answer == 'n') {
            ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not saved"));
            EXPECT_EQ(deviceBytes(f.device(), 512, 100, 1), Bytes{0});
        }
    }
    const std::string refused = platformBusyText();
    ASSERT_TRUE(s.waitUntil([&] { return s.screenContains("Saved " + f.device()) || s.screenContains(refused); },
                            "the save or the kernel's refusal"));
    const bool written = !s.screenContains(refused);
    EXPECT_EQ(deviceBytes(f.device(), 512, 100, 1), Bytes{uint8_t(written ? 'Q' : 0)});

    s.press("M-x");
    if (!written) {
        ASSERT_TRUE(s.waitForText("before leaving? (y/n/c)"));
        s.type("n");
    }
    EXPECT_EQ(s.waitExit().code, 0);
}

// As a user who may read the device but not write it: it opens for viewing,
// and a save gives the system's reason and keeps the change.
TEST(Disks, DeviceReadableButNotWritableOpensForViewing) {
    DiskFixture f(1 << 20, 512);
    if (!f.skip.empty())
        GTEST_SKIP() << f.skip;
    const Bytes before = readFile(f.image);
    // The folder must be open to nobody, which works in a home of its own.
    chmod(f.dir.path().c_str(), 0755);
    const std::string home = f.dir.file("home");
    mkdir(home.c_str(), 0777);
    chmod(home.c_str(), 0777);
    const std::string start = home + "/start";
    writeFile(start, bytesOf("x"));
    chmod(start.c_str(), 0644);
    ASSERT_EQ(chmod(f.device().c_str(), 0644), 0);
    // A second device that this user may not even read.
    const std::string closedImage = f.dir.write("closed.img", pattern(1 << 20));
    LoopDevice closed(closedImage);
    ASSERT_FALSE(closed.path().empty()) << closed.reason;
    ASSERT_EQ(chmod(closed.path().c_str(), 0600), 0);
    PtyOptions o = f.options();
    o.cwd = home;
    o.env["TMPDIR"] = home;
    PtySession s({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", ZUB_BINARY, "start"}, o);
    if (!s.waitForText("Press F1")) {
        s.waitExit();
        GTEST_SKIP() << "zub cannot run as nobody here: " << s.screenText();
    }
    ASSERT_TRUE(listShows(s, closed.path(), {"1048576", "FIXED", "not readable: Permission denied"}));
    ASSERT_TRUE(choose(s, closed.path()));
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Can't open " + closed.path() + ": Permission denied"));
    EXPECT_EQ(s.bells(), 1);

    ASSERT_TRUE(listShows(s, f.device(), {"1048576", "FIXED"}));
    s.press("Enter");
    ASSERT_TRUE(s.waitForText(f.device() + " opened for viewing: Permission denied"));
    s.press("M-f");
    ASSERT_TRUE(s.waitForText("sectors of 512 bytes, read only: Permission denied"));
    s.press("Enter");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("read only:"); }, "the box closed"));
    ASSERT_TRUE(allowChanges(s));
    ASSERT_TRUE(typeAt(s, 0, "Q"));
    s.press("F2");
    ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
    s.type("y");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Permission denied"));
    EXPECT_TRUE(s.screenContains("0000000 51 ")) << "the change is not kept";
    EXPECT_TRUE(leaveWithoutSaving(s, f.device()));
    f.loop->detach();
    EXPECT_TRUE(readFile(f.image) == before);
}

// A device the kernel keeps read-only (attached with losetup -r): marked in
// the list, it opens for viewing even for root, and a save gives the
// system's reason with the change kept.
TEST(Disks, ReadOnlyDeviceMarkedAndOpenedForViewing) {
    TempDir dir;
    dir.write("zubrc", diskKeys);
    const std::string image = dir.write("disk.img", pattern(1 << 20));
    LoopDevice loop(image, 512, false, true);
    if (loop.path().empty())
        GTEST_SKIP() << loop.reason;
    dir.write("start", "x");
    PtyOptions o = inDir(dir, 24, 120);
    o.env["ZUBRC"] = dir.file("zubrc");
    PtySession s({ZUB_BINARY, "start"}, o);
    ASSERT_TRUE(s.waitForText("Press F1"));
    ASSERT_TRUE(listShows(s, loop.path(), {"1048576", "FIXED", "read-only"}));
    s.press("Enter");
    ASSERT_TRUE(s.waitForText(loop.path() + " opened for viewing: the device is read-only"));
    ASSERT_TRUE(allowChanges(s));
    ASSERT_TRUE(typeAt(s, 0, "Q"));
    ASSERT_TRUE(saveWithF2Refused(s));
    EXPECT_TRUE(s.screenContains("0000000 51 ")) << "the change is not kept";
    EXPECT_TRUE(leaveWithoutSaving(s, loop.path()));
    EXPECT_TRUE(readFile(image) == pattern(1 << 20));
}

// A device has the size of its medium: extend and truncate refuse at once,
// before any question, since the save could never write the new length.
TEST(Disks, DeviceSizeCannotChange) {
    DiskFixture f(1 << 20, 512);
    if (!f.skip.empty())
        GTEST_SKIP() << f.skip;
    PtySession s({ZUB_BINARY, f.device()}, f.options());
    ASSERT_TRUE(s.waitForOutput(f.device()));
    int bells = 0;
    for (const char* key : {"M-e", "M-t"}) {
        SCOPED_TRACE(key);
        s.press(key);
        EXPECT_TRUE(s.waitUntil([&] { return s.bells() == bells + 1; }, "the bell"));
        EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, f.device() + " is a device: its size cannot change"));
        EXPECT_FALSE(s.screenContains("Size:") || s.screenContains("Delete everything")) << "asked first";
        bells = s.bells();
    }
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A device that shrinks under the editor: bytes typed past its new end
// cannot be saved, whether they still are on the screen (the block they lie
// in cannot be read any more) or already in memory (the write fails with
// the system's reason); either way the change is kept.
TEST(Disks, DeviceShrunkWhileOpenKeepsTheChangeUnsaved) {
    const struct {
        const char* name;
        bool flushed;         // moved away after typing, so the block is in memory
        const char* message;
    } cases[] = {
        {"typed", false, "Not saved: the file holds only 524288 bytes"},
        {"flushed", true, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiskFixture f(1 << 20, 512);
        if (!f.skip.empty()) {
            GTEST_SKIP() << f.skip;
        }
        PtySession s({ZUB_BINARY, f.device()}, f.options());
        ASSERT_TRUE(s.waitForOutput(f.device()));
        ASSERT_TRUE(goTo(s, 1000000));
        ASSERT_TRUE(typeAt(s, 1000000, "Q"));
        if (c.flushed) {
            ASSERT_TRUE(goTo(s, 1000));
        }
        ASSERT_EQ(truncate(f.image.c_str(), 512 << 10), 0);
        ASSERT_TRUE(runProgram({"losetup", "-c", f.device()}));
        s.press("F2");
        if (c.flushed) {
            ASSERT_TRUE(s.waitForText("(y/n)"));
            s.type("y");
        }
        EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, c.message));
        // The store's own warning of the short write waits for the screen
        // to go rather than landing in the middle of it.
        EXPECT_FALSE(s.screenContains("write failed")) << s.snapshot();
        EXPECT_TRUE(leaveWithoutSaving(s, f.device()));
        EXPECT_EQ(c.flushed, s.output().find("write failed") != std::string::npos);
        EXPECT_EQ(readFile(f.image).size(), size_t(512 << 10));
    }
}

// A device detached (losetup -d) while zub has it open stays attached until
// zub lets it go: the save reaches the file behind it.
TEST(Disks, DeviceDetachedWhileOpenStillTakesTheSave) {
    DiskFixture f(1 << 20, 512);
    if (!f.skip.empty())
        GTEST_SKIP() << f.skip;
    PtySession s({ZUB_BINARY, f.device()}, f.options());
    ASSERT_TRUE(s.waitForOutput(f.device()));
    ASSERT_TRUE(typeAt(s, 0, "QR"));
    const std::string device = f.device();
    f.loop->detach();
    ASSERT_TRUE(saveWithF2(s, device));
    s.press("M-x");
    ASSERT_EQ(s.waitExit().code, 0);
    const Bytes after = readFile(f.image);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], 'Q');
    EXPECT_EQ(after[1], 'R');
}

// A DOS partition table whose second partition claims sectors far past the
// end of the disk: the disk's line says so, and the disk still opens. (The
// partitions' own lines are the fixture tests': not every kernel reads
// the table of a loop device.)
TEST(Disks, DamagedPartitionTableReportedAndTheDiskStillOpens) {
    Bytes disk = damagedPartitionTable((4 << 20) / 512);
    DiskFixture f(disk.size(), 512, nullptr, &disk);
    if (!f.skip.empty())
        GTEST_SKIP() << f.skip;
    f.dir.write("start", "x");
    PtySession s({ZUB_BINARY, "start"}, f.options());
    ASSERT_TRUE(s.waitForText("Press F1"));
    ASSERT_TRUE(listShows(s, f.device(), {"4194304", "dos table", "partition 2 ends past the end of the disk"}));
    // F1 shows the help of the disk list; closing it leaves the list open on the line.
    s.press("F1");
    ASSERT_TRUE(s.waitForText("Raw edit of disk drives."));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil(
        [&] { return !s.screenContains("Raw edit of disk drives.") && s.screenContains("Select drive and Press Enter"); },
        "the list back after the help"));
    ASSERT_TRUE(choose(s, f.device()));
    ASSERT_TRUE(goTo(s, 508));
    EXPECT_TRUE(s.waitForText(" 55 AA"));
    // Escape leaves the list without opening anything.
    s.press("M-d");
    ASSERT_TRUE(s.waitForText("Select drive and Press Enter"));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Select drive"); }, "the list closed"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

} // namespace
