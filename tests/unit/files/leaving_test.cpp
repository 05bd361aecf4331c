// The question about unsaved changes, and closing an editor.
#include "core/keys.h"
#include "files_fixture.h"

namespace {

class Leaving : public FilesTest {};

} // namespace

// 'y' saves and leaves, 'n' leaves the disk as it was, 'c' or a lone Escape stays. Other keys, and
// Escape followed by another key, leave the question open; running out of keys counts as staying.
TEST_F(Leaving, AnswersToTheUnsavedChangesQuestion) {
    struct {
        std::initializer_list<int> keys;
        bool leaves;
        const char* onDisk;
    } cases[] = {
        {{'y'}, true, "Zbcd"},
        {{'Y'}, true, "Zbcd"},
        {{'n'}, true, "abcd"},
        {{'c'}, false, "abcd"},
        {{keyEscape, keyLoneEscape}, false, "abcd"},
        {{'x', 'N'}, true, "abcd"},
        {{keyEscape, 'q', 'n'}, true, "abcd"},
        {{}, false, "abcd"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        FileEditor* e = open("f" + std::to_string(n++), "abcd");
        ASSERT_EQ(e->mem.putmem(0, 1, "Z"), 1);
        // putmem changes the data without marking the editor, and an unmarked editor would leave
        // without asking.
        e->modified = 1;
        keys.add(c.keys);
        EXPECT_EQ(e->askleave(), c.leaves);
        EXPECT_EQ(readFile(e->filename), bytesOf(c.onDisk));
        EXPECT_EQ(keys.left(), 0u);
    }
}

TEST_F(Leaving, UnchangedEditorLeavesWithoutAQuestion) {
    FileEditor* e = open("f", "abcd");
    // This key would cancel if it were read; finding it still queued shows that no question was
    // asked.
    keys.add({'c'});
    EXPECT_TRUE(e->askleave());
    EXPECT_EQ(keys.left(), 1u);
}

TEST_F(Leaving, CloseThisKeepsTheEditorWhenTheUserCancels) {
    FileEditor* a = open("a", "AA");
    FileEditor* b = open("b", "BB");
    editorList.current = 0;
    a->modified = 1;
    keys.add({'c'});
    EXPECT_EQ(a->closethis(), -1);
    EXPECT_EQ(editorList.count, 2);
    EXPECT_EQ(currentEditor(), a);

    keys.add({'n'});
    EXPECT_EQ(a->closethis(), 0);
    EXPECT_EQ(names(), std::vector<std::string>{b->filename});
    EXPECT_EQ(currentEditor(), b);
    ASSERT_EQ(closedEditors.size(), 1u);
    // The editor leaves the list but its object lives on in closedEditors, because closethis() is
    // still running on it.
    EXPECT_EQ(closedEditors[0].get(), a) << "destroyed later, by the main loop";
}
