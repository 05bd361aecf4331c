// Closing an editor: the question about unsaved changes decides whether it
// goes, and it is destroyed only when the main loop gets control back.
#include "unit/editor/files_fixture.h"

namespace {

class Closing : public FilesTest {};

}  // namespace

TEST_F(Closing, CloseThisKeepsTheEditorWhenTheUserCancels) {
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
    ASSERT_EQ(editorList.closedEditors.size(), 1u);
    EXPECT_EQ(editorList.closedEditors[0].get(), a) << "destroyed later, by the main loop";
}
