// Saving under names: the target file and its refusals, save as of named
// and untitled editors, saving in place, and a file removed while open.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "core/temp_files.h"
#include "files_fixture.h"
#include "store/platform.h"

namespace {

class Saving : public FilesTest {};

std::string contentOf(FileEditor* e) {
    std::string s(static_cast<size_t>(e->mem.filesize), '\0');
    EXPECT_EQ(e->mem.getmem(0, e->mem.filesize, s.data()), e->mem.filesize);
    return s;
}

} // namespace

TEST_F(Saving, NewTargetHoldsOneNulByteAndIsReadFromTheStart) {
    FileEditor* e = open("a", "A");
    const std::string path = dir.file("new");
    platform::Handle h = e->opentarget(path.c_str());
    ASSERT_NE(h, platform::invalidHandle);
    EXPECT_EQ(lseek(h, 0, SEEK_CUR), 0);
    close(h);
    EXPECT_EQ(readFile(path), Bytes{0});
}

TEST_F(Saving, OverwritingAllowedEmptiesTheTarget) {
    FileEditor* e = open("a", "A");
    const std::string path = dir.write("old", "OLD CONTENT");
    keys.add({'y'});
    platform::Handle h = e->opentarget(path.c_str());
    ASSERT_NE(h, platform::invalidHandle);
    EXPECT_EQ(keys.left(), 0u) << "asked once";
    close(h);
    EXPECT_EQ(readFile(path), Bytes{0});
}

// Every refusal leaves the target (and what it points at) as it was, for
// the targets written from the start and for those of save as alike.
TEST_F(Saving, TargetsThatAreRefused) {
    const std::string victim = dir.write("victim", "DATA");
    FileEditor* shown = openEditor(victim);
    ASSERT_NE(shown, nullptr);
    FileEditor* e = open("a", "A");
    ASSERT_EQ(link(victim.c_str(), dir.file("hard").c_str()), 0);
    ASSERT_EQ(symlink(dir.write("other", "OTHER").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    struct {
        std::string target;
        int answer;
        std::string message;
    } cases[] = {
        {victim, 'n', "Not saved"},
        {victim, 'y', "User error: " + victim + " is open."},
        {dir.file("hard"), 'y', "User error: " + victim + " is open."},
        {e->filename, 'Y', "User error: " + e->filename + " is open."},
        {dir.file("link"), 'y', "Can't open " + dir.file("link")},
        {dir.file("sub"), 'y', "Can't open " + dir.file("sub")},
        {dir.file("missing/x"), 0, "Can't open " + dir.file("missing/x")},
    };
    const std::function<bool(const std::string&)> openers[] = {
        [&](const std::string& t) { return e->opentarget(t.c_str()) != platform::invalidHandle; },
        [&](const std::string& t) { return e->opensaveas(t.c_str()).valid(); },
    };
    for (const auto& opens : openers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.target);
            clearPendingMessage();
            if (c.answer)
                keys.add({c.answer});
            EXPECT_FALSE(opens(c.target));
            EXPECT_EQ(pending(), c.message);
            EXPECT_EQ(keys.left(), 0u);
        }
    }
    EXPECT_EQ(readFile(victim), bytesOf("DATA"));
    EXPECT_EQ(readFile(dir.file("other")), bytesOf("OTHER"));
    EXPECT_EQ(readFile(e->filename), bytesOf("A"));
}

TEST_F(Saving, TargetInAnUnwritableDirectoryIsRefused) {
    FileEditor* e = open("a", "A");
    const std::string ro = dir.file("ro");
    ASSERT_EQ(mkdir(ro.c_str(), 0555), 0);
    const std::string target = ro + "/x";
    int r = asPlainUser(dir.path(), [&] {
        clearPendingMessage();
        if (e->opentarget(target.c_str()) != platform::invalidHandle)
            return 1;
        if (pending() != "Can't open " + target)
            return 2;
        clearPendingMessage();
        if (e->opensaveas(target.c_str()).valid())
            return 1;
        return pending() == "Can't open " + target ? 0 : 2;
    });
    if (r < 0)
        GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(r, 0) << "1 created anyway, 2 wrong message";
    EXPECT_NE(access(target.c_str(), F_OK), 0);
}

// What a rename cannot replace is written in place: a device, and a file
// with further names, which would otherwise keep the old content.
TEST_F(Saving, SaveAsWritesInPlaceWhatARenameCannotReplace) {
    FileEditor* e = open("a", "HELLO");
    const std::string device = dir.file("null");
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const std::string linked = dir.write("linked", "OLD");
    ASSERT_EQ(link(linked.c_str(), dir.file("second").c_str()), 0);
    for (const std::string& target : {device, linked}) {
        if (target == device && !haveDevice)
            continue;
        SCOPED_TRACE(target);
        keys.add({'y'});
        EXPECT_EQ(e->saveunder(target.c_str()), 0);
        EXPECT_EQ(pending(), "Saved all to " + target);
        struct stat st {};
        ASSERT_EQ(lstat(target.c_str(), &st), 0);
        EXPECT_EQ(target == device, S_ISCHR(st.st_mode));
    }
    EXPECT_EQ(readFile(dir.file("second")), bytesOf("HELLO")) << "every name sees the copy";
}

// A plain user's new file cannot have root's file's owner: the copy goes
// into that file in place, which stays root's.
TEST_F(Saving, SaveAsOntoAFileOfAnotherOwnerWritesInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user";
    FileEditor* e = open("a", "HELLO");
    const std::string shared = dir.file("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const std::string target = dir.write("shared/theirs", "OLD");
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    int r = asPlainUser(dir.path(), [&] {
        keys.add({'y'});
        if (e->saveunder(target.c_str()) != 0)
            return 1;
        struct stat st {};
        return lstat(target.c_str(), &st) == 0 && st.st_uid == 0 ? 0 : 2;
    });
    if (r < 0)
        GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(r, 0) << "1 not saved, 2 the file changed hands";
    EXPECT_EQ(readFile(target), bytesOf("HELLO"));
}

TEST_F(Saving, SaveAsOfANamedFileWritesACopyAndStaysOnItsFile) {
    FileEditor* e = open("a", "HELLO");
    ASSERT_EQ(e->mem.putmem(1, 2, "AB"), 2);
    e->modified = 1;
    const std::string copy = dir.file("copy");
    EXPECT_EQ(e->saveunder(copy.c_str()), 0);
    EXPECT_EQ(pending(), "Saved all to " + copy);
    EXPECT_EQ(readFile(copy), bytesOf("HABLO"));
    EXPECT_EQ(readFile(dir.file("a")), bytesOf("HELLO"));
    EXPECT_EQ(e->filename, dir.file("a"));
    EXPECT_EQ(e->modified, 1);
}

TEST_F(Saving, SaveAsOfAnUntitledBufferMakesItThatFile) {
    FileEditor* u = newUntitled();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(u->mem.untitled());
    ASSERT_EQ(u->extendby(3), 0);
    ASSERT_EQ(u->mem.putmem(0, 4, "WXYZ"), 4);
    const std::string path = dir.file("new.bin");
    EXPECT_EQ(u->saveunder(path.c_str()), 0);
    EXPECT_EQ(pending(), "Saved all to " + path);
    EXPECT_EQ(readFile(path), bytesOf("WXYZ"));
    EXPECT_EQ(u->filename, path);
    EXPECT_FALSE(u->mem.untitled());
    EXPECT_EQ(u->modified, 0);

    // From now on saving writes into the new file, and the zero file behind
    // every untitled buffer keeps its one NUL byte.
    ASSERT_EQ(u->mem.putmem(0, 1, "Q"), 1);
    EXPECT_EQ(u->saveinplace(), 0);
    EXPECT_EQ(readFile(path), bytesOf("QXYZ"));
    EXPECT_EQ(readFile(zeroFilePath()), Bytes{0});
    EXPECT_EQ(openEditor(path), u) << "the file is known as this editor's";
}

// The undo record of a write over the buffer's NUL byte points at the zero
// file; once the buffer is another file it must still give the NUL back.
TEST_F(Saving, UndoAfterSaveAsOfAnUntitledBufferPutsBackWhatItHeld) {
    FileEditor* u = newUntitled();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->putwithundo(0, reinterpret_cast<const unsigned char*>("W"), 1), 1);
    const std::string path = dir.file("new.bin");
    ASSERT_EQ(u->saveunder(path.c_str()), 0);
    EXPECT_EQ(u->undo(), 1);
    EXPECT_EQ(contentOf(u), std::string(1, '\0'));
    EXPECT_EQ(u->redo(), 0);
    EXPECT_EQ(contentOf(u), "W");
}

TEST_F(Saving, UntitledBufferWhoseTargetCannotBeMadeStaysUntitled) {
    FileEditor* u = newUntitled();
    ASSERT_NE(u, nullptr);
    const std::string name = u->filename;
    ASSERT_EQ(u->mem.putmem(0, 1, "K"), 1);
    const std::string target = dir.file("missing/x");
    EXPECT_EQ(u->saveunder(target.c_str()), -1);
    EXPECT_EQ(pending(), "Can't open " + target);
    EXPECT_EQ(u->filename, name);
    EXPECT_TRUE(u->mem.untitled());
    EXPECT_EQ(contentOf(u), "K");
}

// The changes stay in memory and can still be saved under another name.
TEST_F(Saving, FileRemovedWhileOpenKeepsItsData) {
    FileEditor* e = open("gone", "12345678");
    ASSERT_EQ(e->mem.putmem(2, 2, "ab"), 2);
    e->modified = 1;
    ASSERT_EQ(unlink(e->filename.c_str()), 0);

    EXPECT_EQ(e->saveinplace(), 1);
    EXPECT_EQ(pending(), "No such file or directory");
    EXPECT_EQ(e->modified, 1);
    EXPECT_EQ(contentOf(e), "12ab5678");

    EXPECT_EQ(e->checkchanged(), 1);
    EXPECT_EQ(pending(), "Modified: Alt-f,s to save, Alt-e,u to undo changes");

    const std::string rescued = dir.file("rescued");
    EXPECT_EQ(e->saveunder(rescued.c_str()), 0);
    EXPECT_EQ(readFile(rescued), bytesOf("12ab5678"));
}

TEST_F(Saving, CheckChangedTellsOursFromOtherProcesses) {
    FileEditor* e = open("f", "abcdef");
    // Bytes typed back to what the file holds are no change.
    ASSERT_EQ(e->mem.putmem(0, 2, "ab"), 2);
    e->modified = 2;
    EXPECT_EQ(e->checkchanged(), 0);
    EXPECT_EQ(pending(), "Unmodified");
    EXPECT_EQ(e->modified, 0);
    EXPECT_TRUE(e->mem.changes().empty());

    ASSERT_EQ(e->mem.putmem(0, 1, "Z"), 1);
    EXPECT_EQ(e->checkchanged(), 1);
    EXPECT_EQ(pending(), "Modified: Alt-f,s to save, Alt-e,u to undo changes");

    // Another process appends, with a time stamp of its own.
    writeFile(e->filename, bytesOf("abcdefgh"));
    struct timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, e->filename.c_str(), times, 0), 0);
    e->modified = 1;
    EXPECT_EQ(e->checkchanged(), 2);
    EXPECT_EQ(pending(), "File changed by other process. Save(as) will mess up old and new");
    e->modified = 0;
    EXPECT_EQ(e->checkchanged(), 2);
    EXPECT_EQ(pending(), "File changed by other process.");
}
