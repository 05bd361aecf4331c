// Editing through a layout column: a partition type changed by its name
// (selectlabels) and by its number, an ext4 volume label typed over, each
// saved, and the format's own tools reporting the new values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/formats/layout_session.h"
#include "e2e/formats/oracle.h"

namespace {

// Moves the cursor from character from to character to of the item at
// offset and waits until it stands there.
::testing::AssertionResult moveCursor(LayoutSession& s, int64_t offset, int from, int to) {
    std::string keys;
    for (int i = from; i < to; i++) keys += "<Right>";
    for (int i = to; i < from; i++) keys += "<Left>";
    if (auto r = s.pty().keys(keys); !r) return r;
    return s.waitForCursor(offset, to);
}

::testing::AssertionResult fieldShows(LayoutSession& s, int64_t offset, const std::string& path,
                                      const std::string& text) {
    const LayoutField f = s.layout().field(path);
    return s.pty().waitUntil(
        [&] {
            const auto shown = s.shown(offset, f);
            return shown && shown->compare(0, text.size(), text) == 0;
        },
        path + " showing " + text);
}

// F2 and yes to the question. The report of the save is looked for in what
// zub wrote: a composed column may announce its field's label over it.
::testing::AssertionResult save(LayoutSession& s, const std::string& path) {
    s.pty().press("F2");
    if (auto r = s.pty().waitForText("Do you really want to save changes? (y/n)"); !r) return r;
    s.pty().type("y");
    return s.pty().waitForOutput("Saved " + path);
}

// The partition types sfdisk --json reports, in table order.
std::vector<std::string> partitionTypes(const std::string& dir) {
    const Run r = runProgram({"sfdisk", "--json", "disk.img"}, dir);
    std::vector<std::string> types;
    const std::string key = "\"type\":";
    for (std::size_t at = r.out.find(key); at != std::string::npos; at = r.out.find(key, at + 1)) {
        const std::size_t open = r.out.find('"', at + key.size());
        const std::size_t close = open == std::string::npos ? open : r.out.find('"', open + 1);
        if (close == std::string::npos) break;
        types.push_back(r.out.substr(open + 1, close - open - 1));
    }
    return types;
}

std::string runIn(const std::string& dir, const std::vector<std::string>& argv, const std::string& input = "") {
    if (input.empty()) {
        const Run r = runProgram(argv, dir);
        return r.status == 0 ? r.out : "failed: " + r.err;
    }
    const std::string script = dir + "/input";
    writeFile(script, bytesOf(input));
    const Run r = runProgram({"sh", "-c", "\"$0\" \"$@\" < input", argv[0], argv[1], argv[2]}, dir);
    return r.status == 0 ? r.out : "failed: " + r.err;
}

} // namespace

TEST(LayoutEditing, PartitionTypesChangedByNameAndNumberAreWhatSfdiskReads) {
    TempDir dir;
    writeFile(dir.file("disk.img"), Bytes(8 * 1024 * 1024, 0));
    ASSERT_EQ(runIn(dir.path(), {"sfdisk", "-q", "disk.img"},
                    "label: dos\nstart=2048, size=2048, type=83\nstart=4096, size=2048, type=82\n"
                    "start=6144, size=4096, type=c\n").rfind("failed", 0),
              std::string::npos);
    ASSERT_EQ(partitionTypes(dir.path()), (std::vector<std::string>{"83", "82", "c"}));

    LayoutSession s(dir, dir.file("disk.img"), "mbr");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.go(0));
    ASSERT_TRUE(s.waitForCursor(0, 0));
    // The second partition by the name of its type, chosen from the labels.
    const int name = s.layout().field("partition table/1/partition type/#1").character;
    ASSERT_TRUE(moveCursor(s, 0, 0, name));
    ASSERT_TRUE(s.pty().keys("<M-l><wait:Select Label>Linux LVM<Enter><wait:!Select Label>"));
    EXPECT_TRUE(fieldShows(s, 0, "partition table/1/partition type/#1", "Linux LVM"));
    EXPECT_TRUE(fieldShows(s, 0, "partition table/1/partition type/#0", "8E"));
    // The third by its number, typed in hexadecimal.
    const int number = s.layout().field("partition table/2/partition type/#0").character;
    ASSERT_TRUE(moveCursor(s, 0, name, number));
    s.pty().type("fd");
    EXPECT_TRUE(fieldShows(s, 0, "partition table/2/partition type/#1", "Linux raid autodetect"));
    ASSERT_TRUE(save(s, dir.file("disk.img")));
    s.pty().press("M-x");
    EXPECT_EQ(s.pty().waitExit().code, 0);

    EXPECT_EQ(partitionTypes(dir.path()), (std::vector<std::string>{"83", "8e", "fd"}));
}

TEST(LayoutEditing, Ext4LabelTypedOverIsWhatDumpe2fsReads) {
    TempDir dir;
    // Without metadata checksums: the superblock's checksum is not zub's to
    // recompute (docs/formats.md).
    ASSERT_EQ(runIn(dir.path(), {"mkfs.ext4", "-q", "-F", "-O", "^metadata_csum", "-L", "oldlabel",
                                 "fs.img", "4M"}).rfind("failed", 0),
              std::string::npos);
    LayoutSession s(dir, dir.file("fs.img"), "ext4-superblock");
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.go(1024));
    ASSERT_TRUE(s.waitForCursor(1024, 0));
    ASSERT_TRUE(moveCursor(s, 1024, 0, s.layout().field("s_volume_name").character));
    s.pty().type("zub-disk");
    EXPECT_TRUE(fieldShows(s, 1024, "s_volume_name", "zub-disk"));
    ASSERT_TRUE(save(s, dir.file("fs.img")));
    s.pty().press("M-x");
    EXPECT_EQ(s.pty().waitExit().code, 0);

    const std::string report = runIn(dir.path(), {"dumpe2fs", "-h", "fs.img"});
    EXPECT_NE(report.find("Filesystem volume name:   zub-disk\n"), std::string::npos) << report;
    EXPECT_EQ(runIn(dir.path(), {"e2fsck", "-fn", "fs.img"}).rfind("failed", 0), std::string::npos)
        << "the file system is still sound";
}
