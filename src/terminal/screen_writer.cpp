/*
 * Brings the terminal to curses' newscr by comparing it with a stored copy of what the terminal
 * shows. An update reads the rows of the band, checks that the cells that differ can be sent, may
 * scroll rows into place, then gathers the remaining differences into runs, orders them and
 * appends their bytes to one buffer that is written at the end. The copy, the pen and the cursor
 * position describe the terminal as it will be after the buffered bytes, so a step that appends
 * bytes must change them as well. Without a successful start, updates go to doupdate; where the
 * copy cannot be compared or a cell cannot be sent, curses repaints and the copy is taken anew.
 */
#include "terminal/screen_writer.h"

#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include "terminal/row_shift.h"
#include "terminal/visit_order.h"

ScreenWriter& screenWriter() {
    static ScreenWriter writer;
    return writer;
}

bool ScreenWriter::start(int outputFd) {
    const char* smcup = tigetstr("smcup");
    // tigetstr gives null for a missing capability and -1 for a name that is not a string
    // capability; codes.learn runs after both are ruled out.
    on = smcup && smcup != reinterpret_cast<char*>(-1) && codes.learn();
    fd = outputFd;
    rows = cols = 0;  // the first update is curses' full paint
    // Pair colours are read once per start and then reused, and lastLook is built from them, so
    // both are forgotten for the new screen.
    std::fill(std::begin(pairRead), std::end(pairRead), false);
    lastLookKnown = false;
    return on;
}

WINDOW* ScreenWriter::keyWindow() {
    if (!keys)
        keys = newpad(1, 1);
    return keys;
}

// INT_MAX stands for no limit: send cuts the band to the size of the screen.
void ScreenWriter::update() { send(0, 0, INT_MAX, INT_MAX); }

void ScreenWriter::updateBand(int top, int left, int bandRows, int bandCols) {
    send(top, left, bandRows, bandCols);
}

void ScreenWriter::release() {
    if (!on)
        return;
    // Curses writes by its own path after this, so the reset goes out at once instead of waiting
    // in out. Assigning out loses nothing: flush empties it, and send calls repaintByCurses before
    // adding any bytes.
    if (!(pen == Look{})) {
        out = "\x1b[m";
        flush();
        pen = Look{};
    }
    atRow = atCol = -1;
}

Look ScreenWriter::lookOf(attr_t attributes, int pair) {
    Look look;
    look.bits = codes.lookBits(attributes);
    // On a colour terminal pair 0 is looked up too, as it can have colours of its own. Without
    // colours, pair 0 leaves Look's default fg and bg.
    if (pair > 0 || has_colors()) {
        // Pairs 0 to 255 have a slot in the cache; pair 300, say, gets -1 and is asked of curses
        // whenever its look is worked out.
        const int slot = pair >= 0 && pair < 256 ? pair : -1;
        if (slot >= 0 && pairRead[slot]) {
            look.fg = pairColours[slot][0];
            look.bg = pairColours[slot][1];
        } else {
            int fg = -1, bg = -1;
            if (extended_pair_content(pair, &fg, &bg) == ERR)
                fg = bg = -1;
            // Any negative colour becomes -1, so two looks without a set colour compare equal and
            // no look change is sent between them.
            look.fg = static_cast<short>(fg < 0 ? -1 : fg);
            look.bg = static_cast<short>(bg < 0 ? -1 : bg);
            if (slot >= 0) {
                pairColours[slot][0] = look.fg;
                pairColours[slot][1] = look.bg;
                pairRead[slot] = true;
            }
        }
    }
    return look;
}

ScreenWriter::Cell ScreenWriter::cellOf(const cchar_t& c) {
    // What getcchar would give, read from the cell itself: it is called
    // for every cell of every update, and its copying was a tenth of the
    // work of a start.
    const attr_t attributes = c.attr & A_ATTRIBUTES;
#if NCURSES_EXT_COLORS
    // The pair number inside attr has room for small numbers, so the extended field is preferred
    // when it is set.
    const int pair = c.ext_color ? c.ext_color : static_cast<int>(PAIR_NUMBER(c.attr));
#else
    const int pair = static_cast<int>(PAIR_NUMBER(c.attr));
#endif
    Cell cell;
    // An empty cell counts as a space, the same as a default Cell, so it compares equal to the
    // blanks a scroll brings in.
    cell.ch = c.chars[0] ? c.chars[0] : L' ';
    cell.second = c.chars[0] ? c.chars[1] : 0;
    // The shift brings the high attribute bits into 16 bits. As odd takes part in Cell's
    // comparison, a change in an unsendable attribute alone still counts as a difference.
    cell.odd = static_cast<uint16_t>((attributes & codes.unsendable()) >> 16);
    // Cells come in runs of one look: the last one read is kept.
    if (!lastLookKnown || attributes != lastAttributes || pair != lastPair) {
        lastLook = lookOf(attributes, pair);
        lastAttributes = attributes;
        lastPair = pair;
        lastLookKnown = true;
    }
    cell.look = lastLook;
    return cell;
}

void ScreenWriter::readRow(int r) {
    // Reading moves newscr's cursor, which is where the terminal's cursor
    // goes when a window asks for it: it is put back.
    const int y = newscr->_cury, x = newscr->_curx;
    // One cell more than the row, for the null cell curses puts after those it copies.
    row.resize(static_cast<std::size_t>(cols) + 1);
    mvwin_wchnstr(newscr, r, 0, row.data(), cols);
    newscr->_cury = static_cast<NCURSES_SIZE_T>(y);
    newscr->_curx = static_cast<NCURSES_SIZE_T>(x);
    next.resize(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; c++)
        next[static_cast<std::size_t>(c)] = cellOf(row[static_cast<std::size_t>(c)]);
}

bool ScreenWriter::rowSendable(int r, int left, int right) {
    const std::size_t base = static_cast<std::size_t>(r) * cols;
    const Cell* want = wantedRow(r);
    // A cell that already matches the terminal may be unsendable: a line-drawing character curses
    // painted earlier does not force a repaint while it stays as it is.
    for (int c = left; c < right; c++)
        if (!(want[c] == shown[base + c]) && !sendable(want[c]))
            return false;
    return true;
}

// Takes a screen row, not a row of the band: with wantedTop 5, row 7 starts at cell 2 * cols. The
// pointer holds until readBand resizes wanted.
ScreenWriter::Cell* ScreenWriter::wantedRow(int r) {
    return wanted.data() + static_cast<std::ptrdiff_t>(r - wantedTop) * cols;
}

void ScreenWriter::readBand(int top, int bottom) {
    wantedTop = top;
    wanted.resize(static_cast<std::size_t>(bottom - top) * cols);
    for (int r = top; r < bottom; r++) {
        readRow(r);
        std::copy(next.begin(), next.end(), wantedRow(r));
    }
}

int ScreenWriter::characterBytes(wchar_t ch) const {
    if (ch >= 0x20 && ch < 0x7f)
        return 1;
    // 0 means the character cannot be sent: control characters, those not one column wide and,
    // below, those the locale cannot encode. In a UTF-8 locale U+00E9 gives 2, while a
    // double-width ideograph gives 0.
    if (ch < 0xa0 || wcwidth(ch) != 1)
        return 0;
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(bytes, ch, &state);
    return n == static_cast<std::size_t>(-1) ? 0 : static_cast<int>(n);
}

bool ScreenWriter::sendable(const Cell& c) const {
    return c.second == 0 && c.odd == 0 && characterBytes(c.ch) > 0;
}

void ScreenWriter::appendCharacter(std::string& to, wchar_t ch) {
    if (ch < 0x80) {
        to += static_cast<char>(ch);
        return;
    }
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    // The result is used as a length without a test, so ch must be one for which characterBytes is
    // above 0.
    const std::size_t n = std::wcrtomb(bytes, ch, &state);
    to.append(bytes, n);
}

void ScreenWriter::flush() {
    std::size_t done = 0;
    while (done < out.size()) {
        // write may take part of the buffer; done remembers how far it got, and a signal's EINTR
        // just tries again.
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the terminal is gone: the key loop finds out on reading
        done += static_cast<std::size_t>(n);
    }
    out.clear();
}

void ScreenWriter::learnLineFeeds() {
    struct termios modes;
    // With OPOST and ONLCR both set the driver turns a line feed into carriage return and line
    // feed, which loses the column. If the modes cannot be read, that is assumed.
    codes.lineFeedKeepsColumn(tcgetattr(fd, &modes) == 0 &&
                              (!(modes.c_oflag & OPOST) || !(modes.c_oflag & ONLCR)));
}

int ScreenWriter::changedRows(int top, int bottom, int enough) {
    int n = 0;
    // Counting stops at enough: asked for 3, the answer is 3 whether 3 or 40 rows differ.
    for (int r = top; r < bottom && n < enough; r++) {
        const Cell* want = wantedRow(r);
        n += !std::equal(want, want + cols, shown.begin() + static_cast<std::ptrdiff_t>(r) * cols);
    }
    return n;
}

void ScreenWriter::repaintByCurses() {
    // Must come before doupdate, since curses takes the attributes to be normal and would paint in
    // the writer's last look.
    release();
    // Curses' modes (no newline translation) were set anew with curses.
    learnLineFeeds();
    // clearok on curscr makes the next doupdate clear the terminal and paint everything, whatever
    // curses thinks is there.
    clearok(curscr, TRUE);
    doupdate();
    rows = LINES;
    cols = COLS;
    shown.assign(static_cast<std::size_t>(rows) * cols, Cell{});
    // After doupdate newscr is what the terminal shows, so it can be read back as the new copy.
    for (int r = 0; r < rows; r++) {
        readRow(r);
        std::copy(next.begin(), next.end(), shown.begin() + static_cast<std::ptrdiff_t>(r) * cols);
    }
    pen = Look{};
    atRow = atCol = -1;
    // With leaveok set curses may leave the cursor anywhere, so its position then stays unknown.
    if (!is_leaveok(newscr)) {
        atRow = newscr->_cury;
        atCol = newscr->_curx;
    }
}

void ScreenWriter::send(int top, int left, int bandRows, int bandCols) {
    if (!on) {
        doupdate();
        return;
    }
    // In these cases shown does not describe the terminal. After start rows and cols are 0, which
    // differ from LINES and COLS, so the first update comes here too.
    if (isendwin() || is_cleared(curscr) || LINES != rows || COLS != cols || !newscr) {
        repaintByCurses();
        return;
    }
    // The band is cut to the screen: top 20 with 10 rows on 24 rows gives bottom 24.
    const int bottom = static_cast<int>(std::min<long>(rows, long(std::max(top, 0)) + bandRows));
    const int right = static_cast<int>(std::min<long>(cols, long(std::max(left, 0)) + bandCols));
    top = std::max(top, 0);
    left = std::max(left, 0);
    // A band that starts below the screen has bottom less than top; max turns that into an empty
    // band instead of a negative size.
    readBand(top, std::max(top, bottom));
    // Nothing is sent before every row is known to be sendable.
    for (int r = top; r < bottom; r++) {
        if (!rowSendable(r, left, right)) {
            repaintByCurses();
            return;
        }
    }
    // A scroll pays when a view moved: many of its rows changed. A key that
    // changes two rows (the cursor's and the message line) is not looked at.
    if (left == 0 && right == cols && changedRows(top, bottom, 3) >= 3)
        scrollWhereShorter(top, bottom);
    // Must follow the scroll, which changes shown and so which cells still differ.
    collectRuns(top, bottom, left, right);
    // A single run has no order to choose, and beyond maxVisitOrder runs the reading order is
    // kept. cheapestRunOrder needs at least one run.
    if (runs.size() > 1 && runs.size() <= static_cast<std::size_t>(maxVisitOrder)) {
        for (int i : cheapestRunOrder())
            sendRun(runs[static_cast<std::size_t>(i)]);
    } else {
        for (const Run& run : runs)
            sendRun(run);
    }
    if (!is_leaveok(newscr)) {
        out += codes.move(atRow, atCol, newscr->_cury, newscr->_curx);
        atRow = newscr->_cury;
        atCol = newscr->_curx;
    }
    flush();
}

namespace {

template <typename Cell>
uint64_t rowHash(const Cell* cells, int n) {
    // Equal rows give equal hashes but not the reverse, so users of the hash compare the cells as
    // well.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int c = 0; c < n; c++) {
        mix(static_cast<uint64_t>(cells[c].ch));
        mix(static_cast<uint64_t>(cells[c].second));
        // The fields are packed side by side: fg from bit 8, bg from 24, odd from 40. Casting to
        // uint16_t first keeps a colour of -1 from spreading its sign over the fields above.
        mix(cells[c].look.bits | uint64_t(uint16_t(cells[c].look.fg)) << 8 | uint64_t(uint16_t(cells[c].look.bg)) << 24 |
            uint64_t(cells[c].odd) << 40);
    }
    return h;
}

// About the bytes that sending cells want over cells had takes: a byte a
// cell that differs, and a short move before each run of them.
template <typename Cell>
long sendCost(const Cell* want, const Cell* had, int n) {
    long cost = 0;
    // The first cell of a run costs 5 and the following ones 1: differences in columns 3, 4, 5 and
    // 9 make 5 + 1 + 1 + 5 = 12.
    for (int c = 0; c < n; c++)
        if (!(want[c] == had[c]))
            cost += c > 0 && !(want[c - 1] == had[c - 1]) ? 1 : 5;
    return cost;
}

}  // namespace

void ScreenWriter::scrollWhereShorter(int top, int bottom) {
    // Rows count from 0 at the top of the band in here, as findRowShift wants them; top is added
    // to reach shown and wanted.
    const int n = bottom - top;
    const std::vector<Cell> blank(static_cast<std::size_t>(cols));
    std::vector<uint64_t> wantedHashes(static_cast<std::size_t>(n)), shownHashes(static_cast<std::size_t>(n));
    auto shownRow = [&](int r) { return shown.data() + static_cast<std::ptrdiff_t>(top + r) * cols; };
    for (int r = 0; r < n; r++)
        wantedHashes[static_cast<std::size_t>(r)] = rowHash(wantedRow(top + r), cols);
    // Two windows that both moved take a scroll each.
    for (int round = 0; round < 4; round++) {
        // Hashed again in each round because shiftShown has moved the rows; the wanted rows do not
        // change, so their hashes are made once.
        for (int r = 0; r < n; r++)
            shownHashes[static_cast<std::size_t>(r)] = rowHash(shownRow(r), cols);
        // Rows that are all alike (a blank screen before the first page)
        // look the same however they are scrolled.
        bool alike = true;
        for (int r = 1; r < n && alike; r++)
            alike = shownHashes[static_cast<std::size_t>(r)] == shownHashes[0] &&
                    std::equal(shownRow(r), shownRow(r) + cols, shownRow(0));
        if (alike)
            return;
        RowShiftInput in;
        in.rows = n;
        in.same = [&](int r, int s) {
            return wantedHashes[static_cast<std::size_t>(r)] == shownHashes[static_cast<std::size_t>(s)] &&
                   std::equal(shownRow(s), shownRow(s) + cols, wantedRow(top + r));
        };
        in.over = [&](int r, int s) {
            return in.same(r, s) ? 0 : sendCost(wantedRow(top + r), shownRow(s), cols);
        };
        in.overBlank = [&](int r) { return sendCost(wantedRow(top + r), blank.data(), cols); };
        // The scroll, a reset of the pen for the blank rows, a move after.
        in.overhead = static_cast<long>(codes.scrollRows(top, bottom - 1, 1).size()) + 3 + 7;
        const std::optional<RowShift> shift = findRowShift(in);
        if (!shift)
            return;
        // Back to screen rows: with top 2, a shift of rows 3 to 10 becomes 5 to 12.
        const RowShift onScreen{top + shift->top, top + shift->bottom, shift->by, shift->gain};
        const std::string scrolling = codes.scrollRows(onScreen.top, onScreen.bottom, onScreen.by);
        if (scrolling.empty() || !blankRowsSendable(onScreen))
            return;
        // Terminals may fill incoming rows with the current background, while shiftShown records
        // them as default cells, so the pen must be normal before the scroll.
        out += codes.change(pen, Look{});
        pen = Look{};
        out += scrolling;
        atRow = atCol = -1;
        // shown has to follow the terminal at once: the next round, collectRuns and reach all
        // compare against it.
        shiftShown(onScreen);
    }
}

bool ScreenWriter::blankRowsSendable(const RowShift& shift) {
    const int count = shift.by > 0 ? shift.by : -shift.by;
    // The rows that come in blank: for rows 5 to 12, by 2 gives 11 and 12, by -2 gives 5 and 6.
    // Cells there that matched the terminal before the scroll were passed over by rowSendable, so
    // they are checked here against a blank.
    const int first = shift.by > 0 ? shift.bottom - count + 1 : shift.top;
    for (int r = first; r < first + count; r++) {
        const Cell* want = wantedRow(r);
        for (int c = 0; c < cols; c++)
            if (!(want[c] == Cell{}) && !sendable(want[c]))
                return false;
    }
    return true;
}

void ScreenWriter::shiftShown(const RowShift& shift) {
    Cell* first = shown.data() + static_cast<std::ptrdiff_t>(shift.top) * cols;
    Cell* end = shown.data() + static_cast<std::ptrdiff_t>(shift.bottom + 1) * cols;
    const std::ptrdiff_t moved = static_cast<std::ptrdiff_t>(shift.by > 0 ? shift.by : -shift.by) * cols;
    // Source and target overlap, so the copy runs in the direction of the move. Rows 5 to 12 by 2:
    // 7 to 12 land on 5 to 10, and 11 and 12 become blank.
    if (shift.by > 0) {
        std::copy(first + moved, end, first);
        std::fill(end - moved, end, Cell{});
    } else {
        std::copy_backward(first, end - moved, end);
        std::fill(first, first + moved, Cell{});
    }
}

std::string ScreenWriter::reach(int fromRow, int fromCol, const Look& with, int r, int c) const {
    std::string moving = codes.move(fromRow, fromCol, r, c);
    // Text can stand in for a move when going right on the same row from a known column; an empty
    // move means the cursor is already there.
    if (moving.empty() || fromRow != r || fromCol < 0 || fromCol >= c)
        return moving;
    // The unchanged cells up to c sent again, when they look as the pen
    // does and cost no more than the move.
    const std::size_t base = static_cast<std::size_t>(r) * cols;
    std::string again;
    for (int x = fromCol; x < c; x++) {
        const Cell& between = shown[base + x];
        if (!(between.look == with) || !sendable(between))
            return moving;
        appendCharacter(again, between.ch);
        // On a tie the text wins. Passing over two cells "ab" takes 2 bytes, against 4 for a move
        // such as ESC [ 2 C.
        if (again.size() > moving.size())
            return moving;
    }
    return again;
}

void ScreenWriter::collectRuns(int top, int bottom, int left, int right) {
    runs.clear();
    for (int r = top; r < bottom; r++) {
        const std::size_t base = static_cast<std::size_t>(r) * cols;
        const Cell* want = wantedRow(r);
        for (int c = left; c < right; c++) {
            if (want[c] == shown[base + c])
                continue;
            if (!runs.empty()) {
                Run& last = runs.back();
                // Looking at the last run is enough, as cells are visited in reading order.
                // Changed cells 4, 5 and 6 with another look on 6 give a run of 2 and a run of 1.
                if (last.row == r && last.col + last.len == c && want[last.col].look == want[c].look) {
                    last.len++;
                    continue;
                }
            }
            runs.push_back(Run{r, c, 1});
        }
    }
}

std::vector<int> ScreenWriter::cheapestRunOrder() const {
    const int n = static_cast<int>(runs.size());
    auto lookOf = [&](const Run& run) { return wanted[static_cast<std::size_t>(run.row - wantedTop) * cols + run.col].look; };
    // A run that reaches the last column leaves the cursor unknown, as in sendRun, so what follows
    // is priced as an absolute move.
    auto endRow = [&](const Run& run) { return run.col + run.len < cols ? run.row : -1; };
    auto endCol = [&](const Run& run) { return run.col + run.len < cols ? run.col + run.len : -1; };
    auto toRun = [&](int row, int col, const Look& with, const Run& to) {
        return static_cast<long>(reach(row, col, with, to.row, to.col).size() + codes.change(with, lookOf(to)).size());
    };
    std::vector<long> start(static_cast<std::size_t>(n)), finish(static_cast<std::size_t>(n));
    std::vector<std::vector<long>> between(static_cast<std::size_t>(n), std::vector<long>(static_cast<std::size_t>(n), 0));
    // Where the update ends: on the cursor when the terminal shows one;
    // otherwise the next key most likely changes cells where this one
    // began, and ending near there makes its first move short.
    int endAtRow = runs.front().row, endAtCol = runs.front().col;
    if (!is_leaveok(newscr)) {
        endAtRow = newscr->_cury;
        endAtCol = newscr->_curx;
    }
    // Costs are byte counts: start from the present cursor and pen, between from the end of one
    // run to another, finish to the resting place. They use shown as it is before any run goes
    // out; sendRun works out the real bytes again.
    for (int i = 0; i < n; i++) {
        const Run& a = runs[static_cast<std::size_t>(i)];
        start[static_cast<std::size_t>(i)] = toRun(atRow, atCol, pen, a);
        for (int j = 0; j < n; j++)
            if (j != i)
                between[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    toRun(endRow(a), endCol(a), lookOf(a), runs[static_cast<std::size_t>(j)]);
        finish[static_cast<std::size_t>(i)] =
            static_cast<long>(codes.move(endRow(a), endCol(a), endAtRow, endAtCol).size());
    }
    return cheapestOrder(start, between, finish);
}

void ScreenWriter::sendRun(const Run& run) {
    // Comes before the look change, since reach may send unchanged cells again in the pen's
    // present look.
    out += reach(atRow, atCol, pen, run.row, run.col);
    const std::size_t base = static_cast<std::size_t>(run.row) * cols;
    const Cell* want = wantedRow(run.row);
    // One look change serves the whole run, because collectRuns puts cells of a single look in it.
    out += codes.change(pen, want[run.col].look);
    pen = want[run.col].look;
    for (int c = run.col; c < run.col + run.len; c++) {
        appendCharacter(out, want[c].ch);
        shown[base + c] = want[c];
    }
    atRow = run.row;
    atCol = run.col + run.len;
    // Past the last column the cursor waits to wrap: only an absolute move
    // is sure to land where meant.
    if (atCol >= cols)
        atRow = atCol = -1;
}
