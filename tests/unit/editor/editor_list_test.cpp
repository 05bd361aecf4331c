/*
 * Checks how the global editor list opens, numbers, reorders and removes editors, using real files
 * in a temporary directory. The tests call the list's functions, then compare three things: the
 * returned pointer, the list's counters and the pending message. That state is global and outlives
 * a test, so the fixture resets it before and after each one. The message is cleared by hand
 * wherever a later check must not see an earlier text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "editor/editor_list.h"
#include "core/pending_message.h"
#include "core/settings.h"
#include "core/temp_files.h"
#include "editor/file_editor.h"
#include "harness/temp_dir.h"

namespace {

// Each test starts and ends with no open editor.
class EditorListTest : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Puts back the list's own state only. A test that changes the global settings has to restore
    // them itself. The counters are set by hand because clearing the vector does not touch them;
    // current is -1 when no editor is selected.
    static void reset() {
        editorList.editors.clear();
        editorList.count = 0;
        editorList.current = -1;
        editorList.firstShown = editorList.endShown = 0;
        editorList.closedEditors.clear();
        editorList.refusedFiles.clear();
        clearPendingMessage();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (auto& e : editorList.editors)
            v.push_back(e->filename);
        return v;
    }
    // Destroyed with the fixture, after TearDown has dropped the editors, so no listed editor
    // outlives its file.
    TempDir dir;
};

} // namespace

TEST_F(EditorListTest, OpensOnceByNameAndByIdentity) {
    std::string a = dir.write("a", "alpha");
    FileEditor* first = openEditor(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->filename, a);
    EXPECT_EQ(editorList.count, 1);

    // The test creates no directory "sub", so the dots have to be resolved in the text of the
    // name. The message shows the cleaned path, equal to a.
    std::string viaDots = dir.path() + "/./sub/../a";
    EXPECT_EQ(openEditor(viaDots), first);
    EXPECT_EQ(std::string(pendingMessage()), "Link to " + a + " is already opened");

    // A hard link is a second name for the same inode. Comparing names cannot find it, so the
    // match has to come from the file's identity, and the message shows the link's own name.
    ASSERT_EQ(link(a.c_str(), dir.file("hard").c_str()), 0);
    clearPendingMessage();
    EXPECT_EQ(openEditor(dir.file("hard")), first);
    EXPECT_EQ(std::string(pendingMessage()), "Link to " + dir.file("hard") + " is already opened");
    EXPECT_EQ(editorList.count, 1);
}

TEST_F(EditorListTest, RefusesEmptyMissingAndOverlongNames) {
    EXPECT_EQ(openEditor(dir.write("empty", "")), nullptr);
    EXPECT_STREQ(pendingMessage(), "Why edit zero sized files?");
    clearPendingMessage();
    EXPECT_EQ(openEditor(dir.file("missing")), nullptr);
    EXPECT_STRNE(pendingMessage(), "") << "the store says why";
    EXPECT_EQ(openEditor(dir.path() + "/" + std::string(5000, 'x')), nullptr);
    EXPECT_EQ(openEditor(dir.path()), nullptr) << "a directory is not edited";
    EXPECT_STREQ(pendingMessage(), "Is a directory");
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    EXPECT_EQ(openEditor(dir.file("fifo")), nullptr) << "a fifo is not opened: a read could wait for ever";
    EXPECT_STREQ(pendingMessage(), "Not a file or device");
    EXPECT_EQ(editorList.count, 0);
}

TEST_F(EditorListTest, UntitledEditorsAreNumberedAndBackedByTheZeroFile) {
    ASSERT_FALSE(zeroFilePath().empty());
    FileEditor* u1 = newUntitled();
    FileEditor* u2 = newUntitled();
    ASSERT_NE(u1, nullptr);
    ASSERT_NE(u2, nullptr);
    EXPECT_NE(u1, u2) << "every untitled editor is a new one";
    EXPECT_EQ(u1->filename.rfind("Untitled", 0), 0u);
    // Skips the eight letters of "Untitled" and compares the numbers after them. Only the step of
    // one is checked, as the first number depends on the untitled editors made earlier in the
    // process.
    EXPECT_EQ(std::stoi(u2->filename.substr(8)), std::stoi(u1->filename.substr(8)) + 1);
    EXPECT_EQ(u1->mem.filesize, 1);
}

TEST_F(EditorListTest, CommandLineFilesOpenOneAtATime) {
    std::string a = dir.write("a", "A"), b = dir.write("b", "B"), e = dir.write("e", "");
    std::vector<std::string> args = {"zub", e, a, dir.file("missing"), b};
    // The pointers refer to the characters inside args, so args must stay unchanged while
    // settings.programArgv is in use.
    std::vector<char*> argv;
    for (auto& s : args)
        argv.push_back(s.data());
    settings.programArgc = static_cast<int>(argv.size());
    settings.programArgv = argv.data();
    // Entry 0 is the program's name, so reading starts at 1.
    settings.nextFileArgument = 1;
    // One call passes over refused names until a file opens: here it refuses e and opens a. With
    // no editor open yet, the refusal goes to refusedFiles instead of only the pending message.
    ASSERT_NE(openNextArgument(), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{a})) << "the empty file is skipped";
    EXPECT_EQ(editorList.refusedFiles, (std::vector<std::string>{e + ": Why edit zero sized files?"}))
        << "kept for the first screen";
    ASSERT_NE(openNextArgument(), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{a, b})) << "the missing file is skipped";
    EXPECT_EQ(std::string(pendingMessage()), "Can't open " + dir.file("missing") + ": No such file or directory")
        << "with an editor in control, reported at once";
    EXPECT_EQ(editorList.refusedFiles.size(), 1u) << "the first screen's refusal still waits";
    // The arguments are used up after b, so the third call has nothing to open.
    EXPECT_EQ(openNextArgument(), nullptr);
    settings.programArgc = 0;
}

TEST_F(EditorListTest, RemoveAndShowCurrentMoveEntries) {
    std::vector<std::string> files;
    for (const char* n : {"0", "1", "2", "3", "4"}) {
        files.push_back(dir.write(n, n));
        ASSERT_NE(openEditor(files.back()), nullptr);
    }
    EditorList& l = editorList;
    // The shown entries run from firstShown up to but not including endShown, so only entry 1 is
    // shown. Entry 4 is therefore moved to index 2, just behind it, and the range grows to end at
    // 3.
    l.firstShown = 1;
    l.endShown = 2;
    l.current = 4;
    EXPECT_EQ(showCurrent(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{files[0], files[1], files[4], files[2], files[3]}));
    EXPECT_EQ(l.current, 2);
    EXPECT_EQ(l.endShown, 3);
    EXPECT_EQ(showCurrent(), -1) << "already shown";
    // Entry 0 lies just before the shown range, so the range grows downwards and no entry has to
    // move.
    l.current = 0;
    EXPECT_EQ(showCurrent(), 0);
    EXPECT_EQ(l.firstShown, 0);
    EXPECT_EQ(l.current, 0);

    // The returned pointer owns the editor taken out. Holding it keeps the object alive, so the
    // second removal passes a valid address that is merely not in the list.
    auto removed = removeEditor(l.editors[4].get());
    ASSERT_TRUE(removed);
    EXPECT_EQ(l.count, 4);
    EXPECT_EQ(l.endShown, 4);
    EXPECT_EQ(removeEditor(removed.get()), nullptr) << "an editor not in the list";
}

TEST_F(EditorListTest, OpenReadOnlyMakesANewEditorReadOnlyAndLeavesAnOpenOne) {
    const std::string a = dir.write("a", "alpha"), b = dir.write("b", "beta");
    FileEditor* writable = openEditor(a);
    ASSERT_NE(writable, nullptr);
    EXPECT_FALSE(writable->readonly);
    EXPECT_EQ(openReadOnly(a), writable);
    EXPECT_FALSE(writable->readonly) << "the mode of an open editor is the user's";
    FileEditor* fresh = openReadOnly(b);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->readonly);
    EXPECT_EQ(openReadOnly(dir.file("missing")), nullptr);
    // -R makes every file read-only, but not an untitled buffer.
    settings.readOnly = true;
    EXPECT_TRUE(openEditor(dir.write("c", "gamma"))->readonly);
    FileEditor* untitled = newUntitled();
    // Restored before the assertion, because a failing ASSERT leaves the function at once and the
    // flag would stay set for later tests.
    settings.readOnly = false;
    ASSERT_NE(untitled, nullptr);
    EXPECT_FALSE(untitled->readonly);
}
