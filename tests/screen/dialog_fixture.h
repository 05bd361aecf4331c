// A curses screen on a pipe set up as the editor sets up its terminal, with
// the default bindings loaded, for running dialogs on typed keys.
#pragma once

#include <gtest/gtest.h>

#include "core/bindings.h"
#include "core/keys.h"
#include "core/settings.h"
#include "terminal/terminal.h"
#include "terminal/terminfo.h"
#include "pipe_screen.h"
#include "ui/dialog_window.h"

class DialogScreen : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        setTerminalModes();
        resetKeyReader();
        settings.escapeDelay = 1;
        loadDefaultBindings();
        loadTerminfoBindings(cursesCapability);
    }
    void TearDown() override {
        closeDialogWindow();
        resetKeyReader();
    }
    // Opens the dialog window at the top left and queues keys for it.
    Window* open(const std::string& keys, int lines = 14, int cols = 60) {
        screen.type(keys);
        return openDialogWindow(lines, cols, 0, 0);
    }
    PipeScreen screen;
};
