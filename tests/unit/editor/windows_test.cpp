// Which editors are shown and which has control after the window
// procedures, with more editors than the end-to-end tests open.
#include "datatypes/screen_part.h"
#include "files_fixture.h"

namespace {

class WindowsList : public FilesTest {
  protected:
    // Opens editors "0" .. "n-1" and sets the shown range and the current one.
    void openEditors(int n, int first, int end, int current) {
        for (int i = 0; i < n; i++)
            open(std::to_string(i), "x");
        editorList.firstShown = first;
        editorList.endShown = end;
        editorList.current = current;
        editorList.redrawAll = false;
    }
    // The editors' names without the directory, in list order.
    std::string order() const {
        std::string s;
        for (auto& e : editorList.editors)
            s += e->filename.substr(e->filename.rfind('/') + 1);
        return s;
    }
};

} // namespace

TEST_F(WindowsList, HideTakesTheCurrentWindowAway) {
    struct {
        int first, end, current;
        std::string order;
        int newFirst, newEnd, newCurrent;
    } cases[] = {
        // In the middle: it moves just above the range, the next takes over.
        {0, 3, 1, "1023", 1, 3, 1},
        {0, 3, 0, "0123", 1, 3, 1},
        {0, 3, 2, "0123", 0, 2, 1},
        // Alone on the screen: the next one, or after the last the one before.
        {1, 2, 1, "0123", 2, 3, 2},
        {3, 4, 3, "0123", 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.end << " " << c.current);
        reset();
        openEditors(4, c.first, c.end, c.current);
        EXPECT_EQ(currentEditor()->hidewindow(), 0);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(editorList.firstShown, c.newFirst);
        EXPECT_EQ(editorList.endShown, c.newEnd);
        EXPECT_EQ(editorList.current, c.newCurrent);
        EXPECT_TRUE(editorList.redrawAll);
    }
}

TEST_F(WindowsList, SwitchingResultsAndRefusals) {
    openEditors(4, 1, 3, 1);
    FileEditor* e = currentEditor();
    EXPECT_EQ(e->goto5(), -1);
    EXPECT_EQ(e->goto4(), 0);
    EXPECT_EQ(editorList.current, 3);
    EXPECT_EQ(editorList.firstShown, 3) << "a hidden editor is shown alone";
    EXPECT_EQ(editorList.endShown, 4);
    EXPECT_EQ(e->lastfile(), -1);
    EXPECT_EQ(e->firstfile(), edgeFileResult);
    EXPECT_EQ(editorList.current, 0);
    EXPECT_EQ(e->prevfile(), prevFileResult);
    EXPECT_EQ(editorList.current, 0);
    EXPECT_EQ(e->nextfile(), nextFileResult);
    EXPECT_EQ(editorList.current, 1);
    EXPECT_EQ(e->lastfile(), edgeFileResult);
    EXPECT_EQ(e->nextfile(), -1) << "no command-line file left";
}

TEST_F(WindowsList, ShowingMoreAndZooming) {
    openEditors(3, 1, 2, 1);
    FileEditor* e = currentEditor();
    EXPECT_EQ(e->addprev(), 0);
    EXPECT_EQ(editorList.firstShown, 0);
    EXPECT_EQ(editorList.current, 0);
    EXPECT_EQ(e->addprev(), -1);
    EXPECT_EQ(e->addnext(), 0);
    EXPECT_EQ(editorList.endShown, 3);
    EXPECT_EQ(editorList.current, 2);
    EXPECT_EQ(e->addnext(), -1);

    FileEditor* middle = editorList.editors[1].get();
    EXPECT_EQ(middle->zoomwindow(), 0);
    EXPECT_EQ(currentEditor(), middle);
    EXPECT_EQ(editorList.firstShown, 1);
    EXPECT_EQ(editorList.endShown, 2);
    EXPECT_TRUE(editorList.redrawAll);
}

TEST_F(WindowsList, FileInfoShowsNameSizeAndLabel) {
    FileEditor* e = open("f", std::string(4096, 'x'));
    EXPECT_EQ(e->fileinfo(), 0);
    EXPECT_EQ(pending(), e->filename + " 04096 " + e->activecolumn()->labeltext);
}
