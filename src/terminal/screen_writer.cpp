#include "terminal/screen_writer.h"

#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

ScreenWriter& screenWriter() {
    static ScreenWriter writer;
    return writer;
}

bool ScreenWriter::start(int outputFd) {
    const char* smcup = tigetstr("smcup");
    on = smcup && smcup != reinterpret_cast<char*>(-1) && codes.learn();
    fd = outputFd;
    rows = cols = 0;  // the first update is curses' full paint
    std::fill(std::begin(pairRead), std::end(pairRead), false);
    return on;
}

WINDOW* ScreenWriter::keyWindow() {
    if (!keys)
        keys = newpad(1, 1);
    return keys;
}

void ScreenWriter::update() { send(0, 0, INT_MAX, INT_MAX); }

void ScreenWriter::updateBand(int top, int left, int bandRows, int bandCols) {
    send(top, left, bandRows, bandCols);
}

void ScreenWriter::release() {
    if (!on)
        return;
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
    if (pair > 0 || has_colors()) {
        const int slot = pair >= 0 && pair < 256 ? pair : -1;
        if (slot >= 0 && pairRead[slot]) {
            look.fg = pairColours[slot][0];
            look.bg = pairColours[slot][1];
        } else {
            int fg = -1, bg = -1;
            if (extended_pair_content(pair, &fg, &bg) == ERR)
                fg = bg = -1;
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
    wchar_t chars[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short shortPair = 0;
    int pair = 0;
    getcchar(&c, chars, &attributes, &shortPair, &pair);
    Cell cell;
    cell.ch = chars[0] ? chars[0] : L' ';
    cell.second = chars[0] ? chars[1] : 0;
    cell.odd = static_cast<uint16_t>((attributes & codes.unsendable()) >> 16);
    cell.look = lookOf(attributes, pair);
    return cell;
}

void ScreenWriter::readRow(int r) {
    // Reading moves newscr's cursor, which is where the terminal's cursor
    // goes when a window asks for it: it is put back.
    const int y = newscr->_cury, x = newscr->_curx;
    row.resize(static_cast<std::size_t>(cols) + 1);
    mvwin_wchnstr(newscr, r, 0, row.data(), cols);
    newscr->_cury = static_cast<NCURSES_SIZE_T>(y);
    newscr->_curx = static_cast<NCURSES_SIZE_T>(x);
    next.resize(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; c++)
        next[static_cast<std::size_t>(c)] = cellOf(row[static_cast<std::size_t>(c)]);
}

bool ScreenWriter::rowSendable(int r, int left, int right) {
    readRow(r);
    const std::size_t base = static_cast<std::size_t>(r) * cols;
    for (int c = left; c < right; c++) {
        const Cell& want = next[static_cast<std::size_t>(c)];
        if (!(want == shown[base + c]) && !sendable(want))
            return false;
    }
    return true;
}

int ScreenWriter::characterBytes(wchar_t ch) const {
    if (ch >= 0x20 && ch < 0x7f)
        return 1;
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

void ScreenWriter::appendCharacter(wchar_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
        return;
    }
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(bytes, ch, &state);
    out.append(bytes, n);
}

void ScreenWriter::flush() {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the terminal is gone: the key loop finds out on reading
        done += static_cast<std::size_t>(n);
    }
    out.clear();
}

void ScreenWriter::repaintByCurses() {
    release();
    clearok(curscr, TRUE);
    doupdate();
    rows = LINES;
    cols = COLS;
    shown.assign(static_cast<std::size_t>(rows) * cols, Cell{});
    for (int r = 0; r < rows; r++) {
        readRow(r);
        std::copy(next.begin(), next.end(), shown.begin() + static_cast<std::ptrdiff_t>(r) * cols);
    }
    pen = Look{};
    atRow = atCol = -1;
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
    if (isendwin() || is_cleared(curscr) || LINES != rows || COLS != cols || !newscr) {
        repaintByCurses();
        return;
    }
    const int bottom = static_cast<int>(std::min<long>(rows, long(std::max(top, 0)) + bandRows));
    const int right = static_cast<int>(std::min<long>(cols, long(std::max(left, 0)) + bandCols));
    top = std::max(top, 0);
    left = std::max(left, 0);
    // Nothing is sent before every row is known to be sendable.
    for (int r = top; r < bottom; r++) {
        if (!rowSendable(r, left, right)) {
            repaintByCurses();
            return;
        }
    }
    for (int r = top; r < bottom; r++) {
        readRow(r);
        sendRow(r, left, right);
    }
    if (!is_leaveok(newscr)) {
        out += codes.move(atRow, atCol, newscr->_cury, newscr->_curx);
        atRow = newscr->_cury;
        atCol = newscr->_curx;
    }
    flush();
}

void ScreenWriter::sendRow(int r, int left, int right) {
    const std::size_t base = static_cast<std::size_t>(r) * cols;
    for (int c = left; c < right; c++) {
        const Cell& want = next[static_cast<std::size_t>(c)];
        if (want == shown[base + c])
            continue;
        std::string moving = codes.move(atRow, atCol, r, c);
        if (!moving.empty() && atRow == r && atCol >= 0 && atCol < c) {
            // The unchanged cells up to c sent again, when they look as the
            // pen does and cost less than the move.
            std::size_t cost = 0;
            int x = atCol;
            for (; x < c && cost <= moving.size(); x++) {
                const Cell& between = shown[base + x];
                if (!(between.look == pen) || !sendable(between))
                    break;
                cost += static_cast<std::size_t>(characterBytes(between.ch));
            }
            if (x == c && cost <= moving.size()) {
                for (x = atCol; x < c; x++)
                    appendCharacter(shown[base + x].ch);
                moving.clear();
            }
        }
        out += moving;
        out += codes.change(pen, want.look);
        pen = want.look;
        appendCharacter(want.ch);
        shown[base + c] = want;
        atRow = r;
        atCol = c + 1;
        // Past the last column the cursor waits to wrap: only an absolute
        // move is sure to land where meant.
        if (atCol >= cols)
            atRow = atCol = -1;
    }
}
