// The keyboard of interactive searches on the real terminal: curses reads
// that do not wait, the program's own suspend, and the main loop's recovery
// point for an abandoned search.
#include <curses.h>

#include <csignal>

#include "core/editor_list.h"
#include "core/signals.h"
#include "core/terminal.h"
#include "search/engines/keyboard_poll.h"

namespace {

class TerminalKeyboard : public SearchKeyboard {
  public:
    void startpolling() override { nodelay(stdscr, TRUE); }
    void stoppolling() override { nodelay(stdscr, FALSE); }
    int readkey() override {
        int key = getch();
        return key == ERR ? -1 : key;
    }
    void suspend() override {
        nodelay(stdscr, FALSE);
        suspendProgram();
        screenChanged();
        nodelay(stdscr, TRUE);
    }
    void abandon() override {
        nodelay(stdscr, FALSE);
        siglongjmp(mainLoopJump, SIGINT);
    }
};

TerminalKeyboard terminalKeyboard;

} // namespace

void installSearchKeyboard() { searchKeyboard = &terminalKeyboard; }
