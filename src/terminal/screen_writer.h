// Sends curses' next screen to the terminal in place of curses' doupdate, in
// fewer bytes. Curses still composes the screen (windows staged with
// wnoutrefresh fill newscr); the writer keeps its own copy of what the
// terminal shows and sends only the cells that differ from newscr: one SGR
// sequence for each change of look, made of the numbers that differ rather
// than a reset and the colours after it; the shortest cursor move (absolute,
// relative, to a column or a row), or the unchanged cells in between sent
// again when that is shorter; the few runs of changed cells that a key
// brings (the cursor's old and new place in each column, the offset on the
// message line) in the order whose moves and look changes cost least; rows
// the terminal already shows a few rows off (a view moved by a line)
// scrolled into place within a scroll region when that is shorter than
// sending them; no autowrap pair around the last cell on a terminal that
// does not scroll there. Whatever it cannot send itself (a cleared screen, a
// new size, curses restarted after a shell, a cell in the alternate
// character set or wider than one column) curses repaints whole, and the
// writer takes its copy from that.
//
// Terminals whose description the writer cannot speak (wire_codes.h), and
// those without an alternate screen (curses' own idea of the cursor, which
// the writer leaves stale, must not matter when curses ends), stay with
// curses' updates throughout.
#pragma once

#include <curses.h>

#include <string>
#include <vector>

#include "terminal/row_shift.h"
#include "terminal/wire_codes.h"

class ScreenWriter {
  public:
    // Takes over the updates of the current curses screen, writing to fd.
    // Returns whether it did.
    bool start(int fd);
    bool active() const { return on; }

    // The terminal made to show newscr: doupdate.
    void update();
    // Only the cells of rows top .. top + rows - 1, columns left ..
    // left + cols - 1 of newscr; the rest waits for the next update.
    void updateBand(int top, int left, int rows, int cols);
    // Before curses ends or hands the terminal over (endwin): the terminal's
    // attributes back to normal, as curses believes them to be.
    void release();
    // The window keys are read through while the writer is active: a pad,
    // which reading never refreshes, so that curses never updates the
    // terminal behind the writer's back.
    WINDOW* keyWindow();

  private:
    struct Cell {
        wchar_t ch = L' ';
        wchar_t second = 0;  // a combining character: curses paints the cell
        Look look;
        uint16_t odd = 0;  // attributes the writer cannot send (A_ATTRIBUTES >> 16)
        bool operator==(const Cell&) const = default;
    };
    void send(int top, int left, int rows, int cols);
    void repaintByCurses();
    Cell cellOf(const cchar_t& c);
    // Row r of newscr into next.
    void readRow(int r);
    // Rows top .. bottom - 1 of newscr into wanted.
    void readBand(int top, int bottom);
    // Row r of the band read, cols cells.
    Cell* wantedRow(int r);
    // How many rows of top .. bottom - 1 differ from the terminal's, counting
    // up to enough.
    int changedRows(int top, int bottom, int enough);
    // Whether line feeds reach the terminal untranslated, from the
    // terminal driver's modes.
    void learnLineFeeds();
    // Scrolls rows that the terminal already shows a few rows higher or
    // lower into place, where that is shorter than sending them.
    void scrollWhereShorter(int top, int bottom);
    // Whether the rows a scroll of screen rows brings in blank can be sent
    // over a blank.
    bool blankRowsSendable(const RowShift& shift);
    // The copy of the terminal scrolled as the terminal was.
    void shiftShown(const RowShift& shift);
    Look lookOf(attr_t attributes, int pair);
    bool sendable(const Cell& c) const;
    // Whether newscr's row r differs from the terminal, between the
    // columns, only in cells the writer can send.
    bool rowSendable(int r, int left, int right);
    // Cells of one look next to each other on a row that differ from what
    // the terminal shows: what the writer sends in one go.
    struct Run {
        int row, col, len;
    };
    // The runs of the band, in reading order.
    void collectRuns(int top, int bottom, int left, int right);
    // The order of the runs whose moves and look changes cost least.
    std::vector<int> cheapestRunOrder() const;
    void sendRun(const Run& run);
    // The bytes that bring the cursor from (fromRow, fromCol) to (r, c)
    // with the pen in look `with`: a move, or the unchanged cells in
    // between sent again when that is no longer.
    std::string reach(int fromRow, int fromCol, const Look& with, int r, int c) const;
    static void appendCharacter(std::string& to, wchar_t ch);
    int characterBytes(wchar_t ch) const;
    void flush();

    WireCodes codes;
    bool on = false;
    int fd = -1;
    int rows = 0, cols = 0;
    std::vector<Cell> shown;  // what the terminal shows, rows x cols
    std::vector<Cell> next;   // one row of newscr, read for the update under way
    std::vector<Cell> wanted;  // the rows of newscr the update under way sends
    int wantedTop = 0;         // the screen row of wanted's first row
    Look pen;                 // the terminal's current SGR state
    int atRow = -1, atCol = -1;  // the terminal's cursor; -1 when not known
    std::string out;
    std::vector<Run> runs;  // the runs of the update under way
    std::vector<cchar_t> row;  // one row of newscr as curses gives it
    WINDOW* keys = nullptr;
    short pairColours[256][2];
    bool pairRead[256] = {};
    // The look of the cell read last, by its attributes and pair.
    bool lastLookKnown = false;
    attr_t lastAttributes = 0;
    int lastPair = 0;
    Look lastLook;
};

// The one writer of the terminal.
ScreenWriter& screenWriter();
