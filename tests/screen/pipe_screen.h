// A curses screen on pipes for one test: output to /dev/null, input from a
// pipe the test writes "typed" bytes into, a fixed size. For the object's
// lifetime it is curses' current screen and, as a CursesScreen, the screen
// zub draws on (ui/screen.h).
#pragma once

#include <curses.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "terminal/curses_screen.h"

class PipeScreen {
  public:
    explicit PipeScreen(const char* term = "xterm-256color", int rows = 24, int columns = 80) {
        if (pipe(fds) != 0)
            return;
        in = fdopen(fds[0], "r");
        out = std::fopen("/dev/null", "w");
        screen = newterm(term, out, in);
        if (screen) {
            set_term(screen);
            resizeterm(rows, columns);
            flushinp();  // the resize queued KEY_RESIZE as input
            installScreen(&curses);
        }
    }
    ~PipeScreen() {
        if (screen) {
            installScreen(nullptr);
            endwin();
            delscreen(screen);
        }
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        if (fds[1] >= 0)
            close(fds[1]);
    }
    PipeScreen(const PipeScreen&) = delete;
    PipeScreen& operator=(const PipeScreen&) = delete;

    bool ok() const { return screen != nullptr; }
    CursesScreen& cursesScreen() { return curses; }
    // Makes bytes available to the screen's input.
    void type(const std::string& bytes) const {
        if (write(fds[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::perror("PipeScreen::type");
    }

  private:
    int fds[2] = {-1, -1};
    FILE* in = nullptr;
    FILE* out = nullptr;
    SCREEN* screen = nullptr;
    CursesScreen curses;
};
