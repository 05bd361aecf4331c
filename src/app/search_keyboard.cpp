// The keyboard of interactive searches on the real terminal: reads that do
// not wait, the program's own suspend, and the interrupt an abandoning key
// stands for.
#include "app/search_keyboard.h"

#include <csignal>

#include "core/keys.h"
#include "core/signal_state.h"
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
    void abandon() override { recordSignal(SIGINT); }
};

TerminalKeyboard terminalKeyboard;

} // namespace

void installSearchKeyboard() { searchKeyboard = &terminalKeyboard; }
