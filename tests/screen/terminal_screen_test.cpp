// Setting the screen up again after a change, on a curses screen on a pipe:
// the terminal is restarted at its size and the editors' windows follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/signal_state.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "harness/temp_dir.h"
#include "pipe_screen.h"
#include "terminal/terminal.h"

namespace {

// Checks how the resize flag and the global editor list lead to a terminal restart and a new
// window layout. Two editors on the same 500-byte file start without windows on a 30 by 100 pipe
// screen, and refreshStep gives a shown one its window. The list and the flag are globals that
// outlive a test, so each test fills them at its start and resets them at its end.
class ScreenChanges : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        setTerminalModes();
        std::string f = dir.write("f", std::string(500, 'x'));
        for (int i = 0; i < 2; i++)
            editorList.editors.push_back(std::make_unique<FileEditor>(f.c_str()));
        editorList.count = 2;
        editorList.current = 0;
        // The shown range excludes its end: 0 to 1 means that only the first editor is shown.
        editorList.firstShown = 0;
        editorList.endShown = 1;
    }
    void TearDown() override {
        // The editors own windows made on this screen, so they must go before the fixture destroys
        // it.
        editorList.editors.clear();
        editorList = EditorList{};
        resizePending = 0;
    }
    FileEditor& editor(int i) { return *editorList.editors[i]; }
    TempDir dir;
    PipeScreen screen{"xterm-256color", 30, 100};
};

TEST_F(ScreenChanges, ScreenChangedRestartsTheTerminalAndRedrawsEveryWindow) {
    resizePending = 1;
    EXPECT_EQ(screenChanged(), 0);
    EXPECT_EQ(resizePending, 0);
    EXPECT_TRUE(editorList.redrawAll);
    EXPECT_FALSE(isendwin());
    // The restart must keep the pipe screen's own size.
    EXPECT_EQ(terminalLines(), 30);
    EXPECT_EQ(terminalCols(), 100);
}

TEST_F(ScreenChanges, RefreshWithoutASizeChangeOnlyRepaints) {
    // Standard input is no terminal here, so the size cannot have changed.
    EXPECT_EQ(refreshTerminal(), 0);
    EXPECT_FALSE(isendwin());
}

TEST_F(ScreenChanges, RefreshStepLaysOutOnlyWhenNeeded) {
    refreshStep(editor(0));
    ASSERT_TRUE(editor(0).win) << "a shown editor without a window gets one";
    EXPECT_EQ(editor(0).winrows, 30);
    EXPECT_FALSE(editorList.redrawAll);
    const Window* first = editor(0).win.get();
    refreshStep(editor(0));
    EXPECT_EQ(editor(0).win.get(), first) << "nothing changed: the window stays";
    resizePending = 1;
    refreshStep(editor(0));
    EXPECT_EQ(resizePending, 0);
    // Only existence is checked: a rebuilt window may get the address of the old one, so comparing
    // pointers would prove nothing.
    EXPECT_NE(editor(0).win.get(), nullptr);
}

// Editor 1 lies outside the range 0 to 1, so the range moves to 1 to 2 and that editor gets all 30
// rows.
TEST_F(ScreenChanges, TheCurrentEditorOutsideTheShownOnesIsShownAlone) {
    editorList.current = 1;
    refreshStep(editor(1));
    EXPECT_EQ(editorList.firstShown, 1);
    EXPECT_EQ(editorList.endShown, 2);
    ASSERT_TRUE(editor(1).win);
    EXPECT_EQ(editor(1).winrows, 30);
}

}  // namespace
