/* A small curses program for the harness's own tests: it draws its size,
 * shows the bytes it reads, follows window-size changes and ends with a
 * chosen status, so a test can check what a program on the pseudo-terminal
 * sees.
 *
 * Usage: curses_probe [STATUS [FLAG...]]
 *   STATUS  exit status on 'q' (default 0)
 *   app     switch the cursor keys to application mode (keypad on)
 *   gaps    after a byte that no other follows within 100 ms (an escape
 *           delay like an editor's) show " /"
 *
 * The cursor is hidden while the probe runs.
 * Row 0: "probe ROWSxCOLS"; row 1: "bytes:" and the bytes read since the
 * last '.', in hex. Keys: 'q' quit cleanly; 'n' quit without ending curses
 * (the terminal stays as curses left it); 'r' ask the terminal for the cursor
 * position (the answer shows up as bytes); '.' clear the bytes. Input is
 * read with read(2), so every byte arrives as the terminal sent it. */
#define _GNU_SOURCE /* ppoll */
#include <curses.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

static volatile sig_atomic_t resized;

static void onResize(int sig) {
    (void)sig;
    resized = 1;
}

static char bytes[1024];
static size_t used;

static void draw(void) {
    erase();
    mvprintw(0, 0, "probe %dx%d", LINES, COLS);
    mvprintw(1, 0, "bytes:%s", bytes);
    refresh();
}

static void followSize(void) {
    struct winsize ws;
    resized = 0;
    if (ioctl(0, TIOCGWINSZ, &ws) == 0)
        resizeterm(ws.ws_row, ws.ws_col);
}

static void addByte(unsigned char c) {
    if (used + 4 < sizeof bytes)
        used += (size_t)snprintf(bytes + used, sizeof bytes - used, " %02x", c);
}

int main(int argc, char** argv) {
    int status = argc > 1 ? atoi(argv[1]) : 0;
    int app = 0, gaps = 0;
    for (int i = 2; i < argc; i++) {
        app |= strcmp(argv[i], "app") == 0;
        gaps |= strcmp(argv[i], "gaps") == 0;
    }
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = onResize; /* no SA_RESTART: read returns on a resize */
    sigaction(SIGWINCH, &sa, NULL);

    initscr();
    raw();
    noecho();
    nonl();
    keypad(stdscr, app ? TRUE : FALSE);
    curs_set(0);
    draw();
    /* The size signal is let through only while waiting for input, so one
     * that arrives while drawing is seen before the next wait. */
    sigset_t winch, waiting;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &waiting);
    for (;;) {
        if (resized) {
            followSize();
            draw();
        }
        struct pollfd input = {0, POLLIN, 0};
        if (ppoll(&input, 1, NULL, &waiting) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        unsigned char c;
        ssize_t n = read(0, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (c == 'q') {
            endwin();
            return status;
        }
        if (c == 'n')
            _exit(status);
        if (c == '.') {
            used = 0;
            bytes[0] = 0;
        } else if (c == 'r') {
            if (write(1, "\033[6n", 4) != 4)
                break;
        } else {
            addByte(c);
            struct pollfd next = {0, POLLIN, 0};
            if (gaps && poll(&next, 1, 100) == 0 && used + 3 < sizeof bytes)
                used += (size_t)snprintf(bytes + used, sizeof bytes - used, " /");
        }
        draw();
    }
    endwin();
    return 3;
}
