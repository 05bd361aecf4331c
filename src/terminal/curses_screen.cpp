#include "terminal/curses_screen.h"

#include <poll.h>

#include <cerrno>

#include "core/signal_state.h"
#include "terminal/colours.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal.h"
#include "terminal/terminfo.h"

namespace {

// Set by holdUpdates: windows shown and updates asked for are only staged
// until a key is waited for or a pause begins, and then go out as one
// update.
bool updatesHeld = false;

void sendHeldUpdates() {
    if (!updatesHeld)
        return;
    updatesHeld = false;
    screenWriter().update();
}

} // namespace

// --- The keyboard ---

bool CursesKeySource::inputReady() const {
    const int wake = signalWakeFd();
    struct pollfd fds[2] = {{input, POLLIN, 0}, {wake, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, wake >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR)
            continue;  // the handler wrote to the wake-up: poll again to see it
        if (n < 0)
            return true;  // reading tells what is wrong
        if (wake >= 0 && fds[1].revents != 0) {
            drainSignalWake();
            return false;
        }
        return true;
    }
}

WINDOW* CursesKeySource::window() const {
    WINDOW* own = win ? win : stdscr;
    if (!screenWriter().active())
        return own;
    // Reading brings the window up to date, as curses' own reading does, but
    // through the writer; the keys then come through a window that reading
    // never refreshes.
    if (is_wintouched(own) || (own->_flags & _HASMOVED)) {
        wnoutrefresh(own);
        if (!updatesHeld)
            screenWriter().update();
    }
    return screenWriter().keyWindow();
}

int CursesKeySource::next() {
    // What waits to be shown goes out, in one update with this window,
    // before a key is waited for; a look for keys typed ahead (poll) sends
    // nothing held.
    WINDOW* w = window();
    sendHeldUpdates();
    for (;;) {
        // Without waiting first: curses may hold bytes typed ahead or put
        // back, and reading brings the window up to date.
        nodelay(w, TRUE);
        errno = 0;
        const int c = wgetch(w);
        const int error = errno;
        nodelay(w, FALSE);
        if (c >= 0 && c <= 255)
            return c;
        if (c == KEY_RESIZE) {
            // curses noticed the size change itself: redraw as after a signal.
            resizePending = 1;
            return keyRedraw;
        }
        if (c != ERR)
            continue;  // a decoded key (keypad translation is off): read again
        if (error != 0 && error != EINTR && error != EAGAIN)
            return -1;
        if (!inputReady())
            return woken;
        // Input is ready: a read now takes a byte, or finds the terminal gone.
        errno = 0;
        const int d = wgetch(w);
        if (d >= 0 && d <= 255)
            return d;
        if (d == KEY_RESIZE) {
            resizePending = 1;
            return keyRedraw;
        }
        if (d == ERR && errno != EINTR)
            return -1;
    }
}

int CursesKeySource::nextWithin(int tenths) {
    // A window timeout rather than half-delay mode: the wait is the same, but
    // the terminal's modes are not set twice for every Escape read.
    WINDOW* w = window();
    sendHeldUpdates();
    wtimeout(w, (tenths < 1 ? 1 : tenths > 255 ? 255 : tenths) * 100);
    int c = wgetch(w);
    wtimeout(w, -1);
    return (c >= 0 && c <= 255) ? c : -1;
}

int CursesKeySource::poll() {
    WINDOW* w = window();
    nodelay(w, TRUE);
    int c = wgetch(w);
    nodelay(w, FALSE);
    return (c >= 0 && c <= 255) ? c : -1;
}

void CursesKeySource::pushBack(int byte) { ungetch(byte); }

void CursesKeySource::discard() { flushinp(); }

void CursesKeySource::pause(int ms) {
    sendHeldUpdates();
    napms(ms);
}

// --- Windows ---

CursesWindow::~CursesWindow() { delwin(win); }

int CursesWindow::rows() const { return getmaxy(win); }

int CursesWindow::cols() const { return getmaxx(win); }

void CursesWindow::attribute(ColourElement element) { wattrset(win, colourAttribute(element, kind)); }

void CursesWindow::background(ColourElement element) {
    wbkgdset(win, ' ' | colourAttribute(element, kind));
}

void CursesWindow::text(int row, int col, const char* text, int n) { mvwaddnstr(win, row, col, text, n); }

void CursesWindow::character(int row, int col, unsigned char c) { mvwaddch(win, row, col, c); }

void CursesWindow::add(const char* text, int n) { waddnstr(win, text, n); }

void CursesWindow::addCharacter(unsigned char c) { waddch(win, c); }

void CursesWindow::blanks(int row, int col, int n) { mvwhline(win, row, col, ' ', n); }

void CursesWindow::erase() { werase(win); }

void CursesWindow::moveCursor(int row, int col) { wmove(win, row, col); }

void CursesWindow::leaveCursor(bool leave) { leaveok(win, leave ? TRUE : FALSE); }

void CursesWindow::touch() { touchwin(win); }

void CursesWindow::stage() { wnoutrefresh(win); }

void CursesWindow::show() {
    wnoutrefresh(win);
    if (!updatesHeld)
        screenWriter().update();
}

void CursesWindow::sendBand(int rows, int cols) {
    // The screen writer moves past unchanged cells itself: bands would only
    // add a cursor move to every row. The update that follows sends it all.
    if (screenWriter().active() || updatesHeld)
        return;
    WINDOW* band = derwin(win, rows, cols, 0, 0);
    if (!band)
        return;
    leaveok(band, TRUE);  // as the window: no cursor placing after the band
    touchwin(band);
    wnoutrefresh(band);
    delwin(band);
    screenWriter().updateBand(getbegy(win), getbegx(win), rows, cols);
}

WINDOW* cursesWindow(const Window* w) {
    const auto* c = dynamic_cast<const CursesWindow*>(w);
    return c ? c->handle() : nullptr;
}

// --- The screen ---

bool CursesScreen::ready() const { return terminalStarted(); }

int CursesScreen::start() { return initTerminal(); }

int CursesScreen::restart() { return reinitTerminal(); }

int CursesScreen::refresh() { return refreshTerminal(); }

void CursesScreen::waitForResize() { waitForResizeSignal(); }

void CursesScreen::end() { endTerminal(); }

void CursesScreen::handOver() {
    if (terminalStarted())
        leaveScreen();
}

void CursesScreen::takeBack() {
    if (terminalStarted())
        returnToScreen();
}

int CursesScreen::height() const { return LINES; }

int CursesScreen::width() const { return COLS; }

std::unique_ptr<Window> CursesScreen::openWindow(int rows, int cols, int top, int left, WindowKind kind) {
    WINDOW* w = newwin(rows, cols, top, left);
    if (!w)
        return nullptr;
    return std::make_unique<CursesWindow>(w, kind, inputFd);
}

void CursesScreen::update() {
    if (!updatesHeld)
        screenWriter().update();
}

void CursesScreen::holdUpdates() { updatesHeld = true; }

bool CursesScreen::cleared() const { return is_cleared(curscr); }

void CursesScreen::bell() { beep(); }

void CursesScreen::cursorVisible(bool visible) { curs_set(visible ? 1 : 0); }

int CursesScreen::capability(const char* capname, unsigned char* out, int max) {
    return cursesCapability(capname, out, max);
}
