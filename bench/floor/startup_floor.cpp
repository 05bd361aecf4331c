// The floor under zub's start-up time and memory: a curses program that does
// what any full-screen hex editor must before its first screen (the user's
// character set, the terminal set up, one page of offsets and bytes and a
// status line drawn) and nothing else, then waits for a key. bench/startup.sh
// measures it beside zub, linked as zub is (startup_floor) and against the
// shared libraries (startup_floor_shared).
#include <curses.h>

#include <clocale>
#include <cstdio>

int main() {
    std::setlocale(LC_CTYPE, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    char line[96];
    for (int r = 0; r < LINES - 1; ++r) {
        int n = std::snprintf(line, sizeof line, "%07X ", r * 16);
        for (int b = 0; b < 16; ++b)
            n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " 00");
        mvaddstr(r, 0, line);
    }
    attron(A_REVERSE);
    mvaddstr(LINES - 1, 0, "floor 0000000");
    attroff(A_REVERSE);
    refresh();
    getch();
    endwin();
    return 0;
}
