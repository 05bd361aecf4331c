/*
 * Works out which escape sequences the terminal understands and builds the shortest strings for
 * moving the cursor, changing attributes and colours, and scrolling rows. learn() compares what
 * terminfo produces for sample arguments with the exact ECMA-48 forms and records the outcome in
 * flags and tables. The other methods write those forms directly, so they rely on learn() having
 * returned true. They write nothing themselves: each returns a string, empty when nothing has to
 * be sent or, for scrolling, when the terminal cannot do it. Rows and columns are counted from 0
 * here and from 1 in the sequences.
 */
#include "terminal/wire_codes.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace {

// A string capability, or null when the terminal lacks it.
const char* capability(const char* capname) {
    char* s = tigetstr(capname);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// An absent capability gives an empty string, so comparing the result with an expected sequence
// simply fails and needs no separate null check.
std::string formatted(const char* capname, int a) {
    const char* s = capability(capname);
    return s ? std::string(tiparm(s, a)) : std::string();
}

std::string formatted(const char* capname, int a, int b) {
    const char* s = capability(capname);
    return s ? std::string(tiparm(s, a, b)) : std::string();
}

// n for a capability of the form ESC [ n m; 0 when the terminal lacks it,
// -1 when it has another form.
int sgrNumber(const char* capname) {
    const char* s = capability(capname);
    if (!s)
        return 0;
    if (std::strncmp(s, "\x1b[", 2) != 0)
        return -1;
    int n = 0;
    const char* p = s + 2;
    for (; *p >= '0' && *p <= '9'; ++p)
        n = n * 10 + (*p - '0');
    // Anything after the m, such as a padding mark, or a second parameter gives -1: ESC [ 7 m
    // yields 7, while ESC [ 0 ; 7 m does not pass.
    return p > s + 2 && p[0] == 'm' && p[1] == '\0' && n > 0 ? n : -1;
}

// The ECMA-48 number that turns SGR n off alone; 0 when there is none.
int offNumber(int n) {
    switch (n) {
    case 1:
    case 2: return 22;
    case 3: return 23;
    case 4: return 24;
    case 5: return 25;
    case 7: return 27;
    case 8: return 28;
    default: return 0;
    }
}

// Leaves out a count of 1, which is the default for the moves and scrolls sent this way: ESC [ C
// moves one column, ESC [ 5 C five. n must be at least 1, as terminals take 0 as 1 too.
std::string csi(int n, char final) {
    return n == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(n) + final;
}

void addParameter(std::string& list, const std::string& p) {
    if (!list.empty())
        list += ';';
    list += p;
}

// On equal length the earlier candidate stays, so the order in which callers offer candidates is
// their order of preference.
void keepShorter(std::string& best, const std::string& candidate) {
    if (candidate.size() < best.size())
        best = candidate;
}

struct AttributeCap {
    unsigned long attribute;
    const char* capname;
};

}  // namespace

// The forms tested first are required, and lacking one ends in false; the later flags only add
// cheaper alternatives. False can also come after some members are set, so they must not be used
// then.
bool WireCodes::learn() {
    if (formatted("cup", 4, 9) != "\x1b[5;10H" || formatted("cuf", 5) != "\x1b[5C" ||
        formatted("cub", 5) != "\x1b[5D" || formatted("cuu", 5) != "\x1b[5A" ||
        formatted("cud", 5) != "\x1b[5B")
        return false;
    const char* cr = capability("cr");
    if (!cr || std::strcmp(cr, "\r") != 0)
        return false;
    // Writing the last cell of the screen must not scroll it.
    if (tigetflag("am") > 0 && tigetflag("xenl") <= 0)
        return false;
    hpa = formatted("hpa", 9) == "\x1b[10G";
    const char* cub1 = capability("cub1");
    backspace = cub1 && std::strcmp(cub1, "\b") == 0;
    const char* cud1 = capability("cud1");
    lineFeedDown = cud1 && std::strcmp(cud1, "\n") == 0;
    // Stays off until lineFeedKeepsColumn() allows it, so that call has to come after learn().
    lineFeed = false;
    vpa = formatted("vpa", 9) == "\x1b[10d";
    region = formatted("csr", 1, 22) == "\x1b[2;23r";
    scrollsUp = formatted("indn", 3) == "\x1b[3S";
    scrollsDown = formatted("rin", 3) == "\x1b[3T";
    const char* ind = capability("ind");
    const char* ri = capability("ri");
    lineUp = ind && (std::strcmp(ind, "\n") == 0 || std::strcmp(ind, "\x1b" "D") == 0);
    indexCode = lineUp ? ind : "";
    lineDown = ri && std::strcmp(ri, "\x1bM") == 0;

    const AttributeCap caps[] = {{A_STANDOUT, "smso"}, {A_UNDERLINE, "smul"}, {A_REVERSE, "rev"},
                                 {A_BLINK, "blink"},   {A_DIM, "dim"},       {A_BOLD, "bold"},
                                 {A_INVIS, "invis"},   {A_ITALIC, "sitm"},   {A_PROTECT, "prot"}};
    bitCount = 0;
    // The alternate character set is not switched by an SGR number, so it counts as unsendable
    // from the start.
    unsendableAttributes = A_ALTCHARSET;
    for (const AttributeCap& c : caps) {
        const int n = sgrNumber(c.capname);
        if (n == 0)
            continue;  // not shown, as curses does not show it
        if (n < 0) {
            unsendableAttributes |= c.attribute;
            continue;
        }
        // Attributes with the same SGR number share one bit. If smso and rev are both ESC [ 7 m,
        // standout and reverse land in the same entry and 7 is never sent twice.
        int bit = 0;
        while (bit < bitCount && sgr[bit] != n)
            bit++;
        if (bit == bitCount) {
            if (bitCount == maxBits)
                return false;
            sgr[bit] = n;
            sgrOff[bit] = offNumber(n);
            bitCount++;
        }
        attributeOf[bit] |= c.attribute;
    }

    colourFormsAnsi = false;
    if (has_colors()) {
        // Curses' colours must be sendable as SGR numbers, and combine freely
        // with the attributes.
        const char* op = capability("op");
        if (formatted("setaf", 1) != "\x1b[31m" || formatted("setab", 1) != "\x1b[41m" || !op ||
            std::strcmp(op, "\x1b[39;49m") != 0 || tigetnum("ncv") > 0)
            return false;
        colourFormsAnsi = true;
    }
    // Codes cached by colour() belong to the terminfo entry they were read from, so they are
    // dropped here.
    for (auto& side : colourCodes)
        for (std::string& s : side)
            s.clear();
    return true;
}

// Attributes that got no number in learn() leave no trace in the result; unsendableAttributes is
// where those with another form are found.
uint8_t WireCodes::lookBits(unsigned long a) const {
    uint8_t bits = 0;
    for (int b = 0; b < bitCount; b++)
        if (a & attributeOf[b])
            bits = static_cast<uint8_t>(bits | (1u << b));
    return bits;
}

// Returns only the parameters, for joining with others in one sequence. A negative n is the
// default colour, 39 or 49, which also stands in for numbers that cannot be sent.
std::string WireCodes::colour(int n, bool foreground) const {
    if (n < 0)
        return foreground ? "39" : "49";
    if (n > 255 || !colourFormsAnsi)
        return foreground ? "39" : "49";
    std::string& code = colourCodes[foreground ? 0 : 1][n];
    if (code.empty()) {
        const std::string s = formatted(foreground ? "setaf" : "setab", n);
        // Cuts off the leading ESC [ and the final m: ESC [ 31 m has 5 characters, so 2 are taken
        // from position 2, giving 31.
        code = s.size() > 3 ? s.substr(2, s.size() - 3) : std::string(foreground ? "39" : "49");
    }
    return code;
}

// Builds two candidates and returns the shorter. Going from bold and dim to dim alone with
// foreground 1 kept, the differences give ESC [ 22;2 m (7 characters) and the reset ESC [ 0;2;31 m
// (9), so the differences win.
std::string WireCodes::change(const Look& from, const Look& to) const {
    if (from == to)
        return {};
    // Either the differences alone (off numbers for what goes) ...
    std::string differences;
    bool offsFound = true;
    // The attributes still lit after the off numbers added so far.
    uint8_t kept = from.bits;
    for (int b = 0; b < bitCount; b++) {
        if (!(from.bits & ~to.bits & (1u << b)) || !(kept & (1u << b)))
            continue;
        // Without an off number the attribute can only go by a full reset, so the differences are
        // given up.
        if (sgrOff[b] == 0) {
            offsFound = false;
            break;
        }
        addParameter(differences, std::to_string(sgrOff[b]));
        // One off number may end several attributes (22: bold and dim).
        for (int o = 0; o < bitCount; o++)
            if (sgrOff[o] == sgrOff[b])
                kept = static_cast<uint8_t>(kept & ~(1u << o));
    }
    if (offsFound) {
        // Comes after the off numbers because parameters act in order: a 22 after a 1 would put
        // bold out again. Testing against kept, not from.bits, also relights what a shared off
        // number ended.
        for (int b = 0; b < bitCount; b++)
            if (to.bits & ~kept & (1u << b))
                addParameter(differences, std::to_string(sgr[b]));
        if (to.fg != from.fg)
            addParameter(differences, colour(to.fg, true));
        if (to.bg != from.bg)
            addParameter(differences, colour(to.bg, false));
    }
    // ... or a reset and everything the new look has.
    std::string fresh;
    for (int b = 0; b < bitCount; b++)
        if (to.bits & (1u << b))
            addParameter(fresh, std::to_string(sgr[b]));
    // A negative colour needs no parameter here, since the leading 0 already restores the default.
    if (to.fg >= 0)
        addParameter(fresh, colour(to.fg, true));
    if (to.bg >= 0)
        addParameter(fresh, colour(to.bg, false));
    std::string best = fresh.empty() ? "\x1b[m" : "\x1b[0;" + fresh + "m";
    if (offsFound)
        keepShorter(best, "\x1b[" + differences + "m");
    return best;
}

// From column 10 to 8, two backspaces beat the four characters of ESC [ 2 D; to column 0 a lone
// carriage return wins.
std::string WireCodes::horizontal(int col, int toCol) const {
    if (col == toCol)
        return {};
    std::string best = toCol > col ? csi(toCol - col, 'C') : csi(col - toCol, 'D');
    if (backspace && toCol < col)
        keepShorter(best, std::string(static_cast<std::size_t>(col - toCol), '\b'));
    if (hpa)
        keepShorter(best, "\x1b[" + std::to_string(toCol + 1) + "G");
    keepShorter(best, "\r" + (toCol > 0 ? csi(toCol, 'C') : std::string()));
    return best;
}

std::string WireCodes::move(int row, int col, int toRow, int toCol) const {
    if (row == toRow && col == toCol)
        return {};
    std::string best = "\x1b[" + std::to_string(toRow + 1) + (toCol > 0 ? ";" + std::to_string(toCol + 1) : "") + "H";
    if (toRow == 0 && toCol == 0)
        best = "\x1b[H";
    // A negative row or column means the cursor's position is unknown, so only the absolute form
    // is valid.
    if (row < 0 || col < 0)
        return best;
    if (row == toRow) {
        keepShorter(best, horizontal(col, toCol));
        return best;
    }
    std::string vertical = toRow > row ? csi(toRow - row, 'B') : csi(row - toRow, 'A');
    if (vpa)
        keepShorter(vertical, "\x1b[" + std::to_string(toRow + 1) + "d");
    if (lineFeed && toRow > row)
        keepShorter(vertical, std::string(static_cast<std::size_t>(toRow - row), '\n'));
    // The vertical part keeps the column, which lets the two parts be chosen separately. From row
    // 4, column 9 to row 5, column 0, line feed plus carriage return takes 2 characters against 4
    // for ESC [ 6 H, if line feeds are allowed.
    keepShorter(best, vertical + horizontal(col, toCol));
    keepShorter(best, "\r" + vertical + (toCol > 0 ? csi(toCol, 'C') : std::string()));
    return best;
}

// Positive n moves the rows top to bottom (both included) up, negative n down. The result leaves
// the cursor home, because resetting the region moves it too, so a position known before no longer
// holds.
std::string WireCodes::scrollRows(int top, int bottom, int n) const {
    if (!region || n == 0 || top >= bottom)
        return {};
    const int count = n > 0 ? n : -n;
    std::string s = "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
    // Setting the region puts the cursor home; SU and SD scroll the region
    // wherever the cursor is, index and reverse index only at its edge.
    if (n > 0 && scrollsUp)
        s += csi(count, 'S');
    else if (n > 0 && lineUp) {
        // The region has just moved the cursor, so an unknown position is passed to force an
        // absolute move.
        s += move(-1, -1, bottom, 0);
        for (int i = 0; i < count; i++)
            s += indexCode;
    } else if (n < 0 && scrollsDown)
        s += csi(count, 'T');
    else if (n < 0 && lineDown) {
        s += move(-1, -1, top, 0);
        for (int i = 0; i < count; i++)
            s += "\x1bM";
    } else
        return {};
    // No numbers: the whole screen, as every terminal that speaks DECSTBM
    // takes it.
    return s + "\x1b[r";
}

// The caller must know that the terminal's output modes do not turn a line feed into carriage
// return and line feed; otherwise move() would end in the wrong column.
void WireCodes::lineFeedKeepsColumn(bool keeps) { lineFeed = keeps && lineFeedDown; }
