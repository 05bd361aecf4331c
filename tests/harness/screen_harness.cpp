/*
 * Sets up curses on a pipe and a null output stream, and reads windows back as text, attributes
 * and style letters. The constructor has to pin the screen size before newterm runs, then sets the
 * input modes; the destructor undoes this in reverse, ending curses before its streams close. The
 * reading functions build on two cell readers, windowRow and windowCell, which put the window's
 * cursor back afterwards. The overloads for Window convert the handle and forward to the curses
 * ones.
 */
#include "harness/screen_harness.h"

#include "terminal/curses_screen.h"

#include "harness/utf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <stdexcept>

namespace {

// Sets (or with value null removes) an environment variable and gives back
// what it was, so the size set for newterm does not leak into the test.
struct SavedEnv {
    std::string name;
    // Tells an unset variable from one set to an empty value, so the destructor removes the first
    // and restores the second.
    bool had = false;
    std::string value;
    SavedEnv(const char* n, const std::string& v) : name(n) {
        if (const char* old = getenv(n)) {
            had = true;
            // Copied before setenv, which may invalidate the pointer getenv returned.
            value = old;
        }
        setenv(n, v.c_str(), 1);
    }
    ~SavedEnv() {
        if (had)
            setenv(name.c_str(), value.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

}  // namespace

ScreenHarness::ScreenHarness(const ScreenHarnessOptions& options) {
    int fds[2];
    // Close-on-exec keeps the pipe out of programs a test starts; an inherited writing end would
    // hold back end of input after closeInput.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    inputRead = fds[0];
    inputWrite = fds[1];
    // Writes never block the test: a full pipe is reported by feedInput.
    fcntl(inputWrite, F_SETFL, fcntl(inputWrite, F_GETFL) | O_NONBLOCK);
    in = fdopen(inputRead, "r");
    out = fopen("/dev/null", "we");
    if (!in || !out) {
        // Once fdopen succeeds the stream owns the descriptor and fclose closes both; before that
        // it has to be closed by hand.
        if (in) fclose(in); else close(inputRead);
        if (out) fclose(out);
        close(inputWrite);
        throw std::runtime_error("cannot open /dev/null or the input pipe");
    }
    {
        // Neither stream is a terminal, so curses takes its size from the
        // environment (use_env) instead of the terminfo default.
        SavedEnv lines("LINES", std::to_string(options.rows));
        // Both SavedEnv objects must outlive the newterm call below; the end of this block
        // restores the variables.
        SavedEnv columns("COLUMNS", std::to_string(options.cols));
        use_env(TRUE);
        scr = newterm(options.term.c_str(), out, in);
    }
    if (!scr) {
        fclose(in);
        fclose(out);
        close(inputWrite);
        throw std::runtime_error("newterm failed for " + options.term);
    }
    set_term(scr);
    // Covers the case where curses settled on a size other than the one in the environment.
    if (LINES != options.rows || COLS != options.cols)
        resizeterm(options.rows, options.cols);
    if (options.colours && has_colors())
        start_color();
    noecho();
    cbreak();
    // Keeps a carriage return fed through the pipe from being read as a newline.
    nonl();
}

ScreenHarness::~ScreenHarness() {
    // endwin acts on the current screen, so this one is selected first. The streams are closed
    // only after delscreen, as curses uses them until then.
    set_term(scr);
    endwin();
    delscreen(scr);
    fclose(in);
    fclose(out);
    closeInput();
}

bool ScreenHarness::feedInput(std::string_view bytes) {
    if (inputWrite < 0)
        return false;
    ssize_t n = write(inputWrite, bytes.data(), bytes.size());
    // A partial write also counts as failure, though the bytes that fitted stay in the pipe.
    return n == ssize_t(bytes.size());
}

void ScreenHarness::closeInput() {
    if (inputWrite >= 0)
        close(inputWrite);
    // Makes a second call do nothing, which matters because the destructor calls this too.
    inputWrite = -1;
}

void ScreenHarness::resize(int rows, int cols) { resizeterm(rows, cols); }

std::string windowRow(WINDOW* win, int row, bool trim) {
    if (!win || row < 0 || row >= getmaxy(win))
        return {};
    int width = getmaxx(win);
    // Reading moves the window's cursor; the code under test must not notice.
    int y, x;
    getyx(win, y, x);
    std::string text;
    for (int col = 0; col < width; col++) {
        cchar_t cell;
        if (mvwin_wch(win, row, col, &cell) == ERR)
            break;
        // A cell can hold a base character with combining ones; the extra element is for the
        // terminator.
        wchar_t wch[CCHARW_MAX + 1];
        attr_t attrs;
        short pair;
        if (getcchar(&cell, wch, &attrs, &pair, nullptr) == ERR)
            continue;
        for (int i = 0; wch[i]; i++)
            appendUtf8(text, char32_t(wch[i]));
        // A wide character fills two columns; the second holds no text.
        if (wch[0] && wcwidth(wch[0]) == 2)
            col++;
    }
    wmove(win, y, x);
    return trim ? trimRight(text) : text;
}

std::vector<std::string> windowRows(WINDOW* win) {
    std::vector<std::string> rows;
    for (int r = 0; win && r < getmaxy(win); r++)
        rows.push_back(windowRow(win, r, false));
    return rows;
}

std::string windowPicture(WINDOW* win) { return pictureOf(windowRows(win)); }

::testing::AssertionResult windowMatches(WINDOW* win, std::string_view picture) {
    return comparePictures(picture, windowRows(win));
}

// For a position outside the window mvwin_wch returns ERR and the default look, no attributes and
// pair 0, is returned.
CellLook windowCell(WINDOW* win, int row, int col) {
    CellLook look;
    cchar_t cell;
    if (!win)
        return look;
    int y, x;
    getyx(win, y, x);
    int found = mvwin_wch(win, row, col, &cell);
    wmove(win, y, x);
    if (found == ERR)
        return look;
    wchar_t wch[CCHARW_MAX + 1];
    getcchar(&cell, wch, &look.attrs, &look.pair, nullptr);
    // Colour is reported through pair alone, so its bits are removed from the attributes.
    look.attrs &= (A_ATTRIBUTES & ~A_COLOR);
    return look;
}

// Asks windowCell about each column, so a row outside the window yields a full line of dots, not
// an empty string as windowRow does.
std::string windowStyleRow(WINDOW* win, int row) {
    std::string styles;
    for (int col = 0; win && col < getmaxx(win); col++) {
        attr_t a = windowCell(win, row, col).attrs;
        bool reverse = a & A_REVERSE, bold = a & A_BOLD, under = a & A_UNDERLINE;
        // Standout together with reverse counts as reverse alone and gives 'r'; bold with reverse
        // makes count 2 and gives '*'.
        bool standout = (a & A_STANDOUT) && !reverse;
        int count = reverse + bold + under + standout;
        styles += count > 1 ? '*' : reverse ? 'r' : bold ? 'b' : under ? 'u' : standout ? 's' : '.';
    }
    return styles;
}

std::string windowRow(const Window* win, int row, bool trim) { return windowRow(cursesWindow(win), row, trim); }
std::vector<std::string> windowRows(const Window* win) { return windowRows(cursesWindow(win)); }
std::string windowPicture(const Window* win) { return windowPicture(cursesWindow(win)); }
::testing::AssertionResult windowMatches(const Window* win, std::string_view picture) {
    return windowMatches(cursesWindow(win), picture);
}
CellLook windowCell(const Window* win, int row, int col) { return windowCell(cursesWindow(win), row, col); }
std::string windowStyleRow(const Window* win, int row) { return windowStyleRow(cursesWindow(win), row); }
