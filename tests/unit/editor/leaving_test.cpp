// The question about unsaved changes.
#include "core/keys.h"
#include "files_fixture.h"

namespace {

class Leaving : public FilesTest {};

} // namespace

TEST_F(Leaving, AnswersToTheUnsavedChangesQuestion) {
    // Saving shows as Z on disk, because the change below is made in the store only. Keys that are
    // no answer are passed over, as is an Escape followed by another key. An empty queue reads as
    // -1, and the editor stays open.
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
        e->modified = 1;
        keys.add(c.keys);
        EXPECT_EQ(e->askleave(), c.leaves);
        EXPECT_EQ(readFile(e->filename), bytesOf(c.onDisk));
        EXPECT_EQ(keys.left(), 0u);
    }
}

TEST_F(Leaving, UnchangedEditorLeavesWithoutAQuestion) {
    FileEditor* e = open("f", "abcd");
    // This key would cancel if a question were asked; it must still be queued afterwards.
    keys.add({'c'});
    EXPECT_TRUE(e->askleave());
    EXPECT_EQ(keys.left(), 1u);
}

