// Rebuilding the screen through the hooks of the menu bar and the editor
// list, on a curses screen on a pipe.
#include <gtest/gtest.h>

#include <string>

#include "core/key_wait.h"
#include "core/terminal.h"
#include "editor/file_editor.h"
#include "pipe_screen.h"

namespace {

std::string calls;

class TerminalRebuild : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        terminalReady = true;
        setTerminalModes();
        calls.clear();
        terminalHooks.deleteMenuWindows = [] { calls += "delete "; };
        terminalHooks.drawMenuBar = [] {
            calls += "draw ";
            return 0;
        };
        terminalHooks.widenMenuBar = [](int width) { calls += "widen" + std::to_string(width) + " "; };
        terminalHooks.setRedrawAll = [] { calls += "redraw "; };
    }
    void TearDown() override {
        terminalHooks = {};
        terminalReady = false;
        resizePending = 0;
    }
    PipeScreen screen{"xterm-256color", 30, 100};
};

TEST_F(TerminalRebuild, ScreenChangedRebuildsCursesAndTheMenuBar) {
    resizePending = 1;
    EXPECT_EQ(screenChanged(), 0);
    EXPECT_EQ(resizePending, 0);
    EXPECT_EQ(calls, "delete redraw draw widen100 redraw ");
    EXPECT_FALSE(isendwin());
    EXPECT_EQ(lines, 30);
    EXPECT_EQ(cols, 100);
}

TEST_F(TerminalRebuild, MenuBarFailureIsReported) {
    terminalHooks.drawMenuBar = [] { return -1; };
    EXPECT_EQ(reinitTerminal(), -1);
}

TEST_F(TerminalRebuild, RefreshWithoutASizeChangeOnlyRepaints) {
    // Standard input is no terminal here, so the size cannot have changed.
    EXPECT_EQ(refreshTerminal(), 0);
    EXPECT_EQ(calls, "redraw ");
}

TEST_F(TerminalRebuild, RefreshStepLaysOutOnlyWhenNeeded) {
    static int layouts;
    static bool need;
    layouts = 0;
    terminalHooks.layoutWindows = [] {
        ++layouts;
        return 0;
    };
    terminalHooks.needsLayout = [](const FileEditor&) { return need; };
    terminalHooks.showCurrentAlone = [] { calls += "show "; };
    // The editor itself is never touched through the hooks.
    FileEditor editor("/dev/null");
    need = false;
    refreshStep(editor);
    EXPECT_EQ(layouts, 0);
    need = true;
    resizePending = 1;
    refreshStep(editor);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(resizePending, 0);
    EXPECT_EQ(calls, "show show delete redraw draw widen100 redraw ");
}

}  // namespace
