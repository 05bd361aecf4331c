// The escape sequences the screen writer sends, learnt once from the
// terminal's description: which SGR number shows each video attribute, the
// numbers of the colours, and whether the ANSI cursor moves are there. The
// writer sends only what these say, so a terminal whose description reads
// otherwise stays with curses' own updates.
#pragma once

#include <cstdint>
#include <string>

// How a cell looks: the SGR attributes it shows (a bit for each distinct SGR
// number, see WireCodes::attributeBit) and its colours, -1 for the
// terminal's default.
struct Look {
    uint8_t bits = 0;
    short fg = -1;
    short bg = -1;
    bool operator==(const Look&) const = default;
};

class WireCodes {
  public:
    // Reads the current terminal's description (curses must be set up).
    // Returns false when the terminal does not speak ANSI cursor moves and
    // SGR attributes the way the writer sends them.
    bool learn();

    // The bits of Look for curses attributes a; attributes the terminal
    // cannot show are left out, as curses leaves them out.
    uint8_t lookBits(unsigned long a) const;
    // Curses attributes the writer cannot send (the alternate character
    // set, attributes in forms other than ESC [ n m): cells that carry one
    // are left to curses.
    unsigned long unsendable() const { return unsendableAttributes; }

    // The shortest SGR sequence that turns from into to; empty when equal.
    std::string change(const Look& from, const Look& to) const;
    // The shortest sequence that moves the cursor from (row, col) to
    // (toRow, toCol); row < 0 when the cursor's place is not known.
    std::string move(int row, int col, int toRow, int toCol) const;
    // Whether a line feed sent now reaches the terminal as it is (the
    // terminal driver does not add a carriage return), so that moves down
    // may use it. Off until told.
    void lineFeedKeepsColumn(bool keeps);
    // The sequence that scrolls rows top .. bottom (inclusive) up by n rows
    // (down when n < 0) and gives the scroll region back to the whole
    // screen: the rows that come in are blank in the pen's look, and the
    // cursor's place is not known afterwards. Empty when the terminal
    // cannot scroll a region.
    std::string scrollRows(int top, int bottom, int n) const;

  private:
    static constexpr int maxBits = 8;
    std::string colour(int n, bool foreground) const;
    std::string horizontal(int col, int toCol) const;
    int sgr[maxBits] = {};       // the SGR number of each bit
    int sgrOff[maxBits] = {};    // its off number (22, 24, ...), 0 when none
    int bitCount = 0;
    unsigned long attributeOf[maxBits] = {};  // curses attributes shown by each bit
    unsigned long unsendableAttributes = 0;
    bool colourFormsAnsi = false;  // setaf/setab are ESC [ ... m
    bool hpa = false, vpa = false;
    bool backspace = false;      // cub1 is BS
    bool lineFeedDown = false;   // cud1 is LF
    bool lineFeed = false;       // ... and the driver sends it as it is
    bool region = false;         // csr is ESC [ top ; bottom r
    bool scrollsUp = false, scrollsDown = false;  // indn, rin: ESC [ n S, ESC [ n T
    bool lineUp = false, lineDown = false;        // ind, ri: LF or ESC D, ESC M
    std::string indexCode;                        // ind
    mutable std::string colourCodes[2][256];  // filled on first use; ESC [ and m left out
};
