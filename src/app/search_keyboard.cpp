// The keyboard of interactive searches on the real terminal: reads that do
// not wait, the program's own suspend, and the main loop's recovery point for
// an abandoned search.
#include "app/search_keyboard.h"

#include <csignal>

#include "app/signals.h"
#include "core/keys.h"
#include "editor/screen_changes.h"
#include "search/engines/keyboard_poll.h"
#include "terminal/terminal.h"
#include "ui/screen.h"

namespace {

class TerminalKeyboard : public SearchKeyboard {
  public:
    // Each read polls without waiting by itself.
    void startpolling() override {}
    void stoppolling() override {}
    int readkey() override { return screen().keys().poll(); }
    void suspend() override {
        suspendProgram();
        screenChanged();
    }
    void abandon() override { siglongjmp(mainLoopJump, SIGINT); }
};

TerminalKeyboard terminalKeyboard;

} // namespace

void installSearchKeyboard() { searchKeyboard = &terminalKeyboard; }
