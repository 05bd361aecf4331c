#include "config/colours.h"

#include <curses.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/config_error.h"
#include "core/settings.h"

namespace {

constexpr int normal = 0;
constexpr int standout = A_STANDOUT, underline = A_UNDERLINE, reverse = A_REVERSE;
constexpr int blink = A_BLINK, dim = A_DIM, bold = A_BOLD;
constexpr int black = COLOR_BLACK, red = COLOR_RED, green = COLOR_GREEN, yellow = COLOR_YELLOW;
constexpr int blue = COLOR_BLUE, magenta = COLOR_MAGENTA, cyan = COLOR_CYAN, white = COLOR_WHITE;
constexpr int deflt = -1;

constexpr ColourElementRecord builtinElements[colourElementCount] = {
    {"text", normal, 1, deflt, deflt},
    {"command", reverse, 2, deflt, deflt},
    {"bar", normal, 3, white, blue},
    {"barkey", bold | reverse, 4, blue, yellow},
    {"menu", normal, 5, white, blue},
    {"menukey", bold | reverse, 6, blue, yellow},
    {"menusel", reverse, 7, white, blue},
    {"opentitle", bold, 8, black, white},
    {"openkey", bold | reverse, 9, white, green},
    {"opennormal", normal, 10, black, cyan},
    {"openlist", bold, 11, cyan, magenta},
    {"openlistsel", normal, 12, yellow, black},
    {"openlistact", bold, 13, yellow, green},
    {"showback", normal, 14, blue, white},
    {"selection", reverse, 15, deflt, deflt},
    {"cursor", bold | blink | standout, 16, red, yellow},
    {"selcursor", reverse | blink, 17, deflt, deflt},
    {"spaceafter", reverse, 18, deflt, deflt},
    {"apart", bold, 19, deflt, deflt},
    {"cursorpas", reverse, 20, cyan, magenta},
};

ColourElementRecord elements[colourElementCount];
int terminalForeground = -1;
int terminalBackground = -1;
// A pair with pair 0's colours, or 0 when there is none; see screenAttribute.
int plainPair = 0;

[[maybe_unused]] const bool tableReady = (resetColours(), true);

struct ColourName {
    const char* name;
    int number;
};
constexpr ColourName colourNames[] = {
    {"black", black}, {"red", red},         {"green", green}, {"yellow", yellow},
    {"blue", blue},   {"magentA", magenta}, {"cyan", cyan},   {"white", white},
    {"default", deflt},
};

constexpr AttributeName attributes[] = {
    {"normal", normal, "Normal display (no highlight)"},
    {"standout", standout, "Best highlighting mode of the terminal."},
    {"underline", underline, "Underlining"},
    {"reverse", reverse, "Reverse video"},
    {"blink", blink, "Blinking"},
    {"dim", dim, "Half bright"},
    {"bold", bold, "Extra bright or bold"},
    {"protect", static_cast<int>(A_PROTECT), "Protected mode"},
    {"invis", static_cast<int>(A_INVIS), "Invisible or blank mode"},
    {"altcharset", static_cast<int>(A_ALTCHARSET), "Alternate character set"},
    {"chartext", static_cast<int>(A_CHARTEXT), "Bit-mask to extract a character"},
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The words of an argument: separated by white space, ended by '#'.
std::vector<std::string_view> wordsOf(const char* text) {
    std::vector<std::string_view> words;
    if (!text)
        return words;
    const char* p = text;
    for (;;) {
        while (isSpace(*p))
            ++p;
        if (*p == '\0' || *p == '#')
            return words;
        const char* start = p;
        while (*p && *p != '#' && !isSpace(*p))
            ++p;
        words.emplace_back(start, static_cast<std::size_t>(p - start));
    }
}

bool sameIgnoringCase(std::string_view word, const char* name) {
    return word.size() == std::strlen(name) && strncasecmp(word.data(), name, word.size()) == 0;
}

int colourOf(std::string_view word) {
    for (const ColourName& c : colourNames)
        if (sameIgnoringCase(word, c.name))
            return c.number;
    return -2;
}

int attributeOf(std::string_view word) {
    for (const AttributeName& a : attributes)
        if (sameIgnoringCase(word, a.name))
            return a.value;
    return 0;
}

// Added, not or-ed; unsigned so that long lists wrap instead of overflowing.
int attributeSum(const std::vector<std::string_view>& words, std::size_t from) {
    unsigned sum = 0;
    for (std::size_t i = from; i < words.size(); ++i)
        sum += static_cast<unsigned>(attributeOf(words[i]));
    return static_cast<int>(sum);
}

ColourElementRecord* elementNamed(std::string_view word) {
    for (ColourElementRecord& e : elements)
        if (sameIgnoringCase(word, e.name))
            return &e;
    return nullptr;
}

int wordLength(std::string_view w) { return static_cast<int>(w.size()); }

bool noColorRequested() {
    const char* v = std::getenv("NO_COLOR");
    return v && *v;
}

}  // namespace

std::span<const AttributeName> attributeNames() { return attributes; }

int colourNumber(const char* name) { return colourOf(name); }

int attributeValue(const char* name) { return attributeOf(name); }

int attributeList(const char* words) { return attributeSum(wordsOf(words), 0); }

int parseColorLine(const char* argument) {
    std::vector<std::string_view> w = wordsOf(argument);
    if (w.empty()) {
        configErrorf("Error after %s", "color");
        return -1;
    }
    ColourElementRecord* e = elementNamed(w[0]);
    if (!e) {
        configErrorf("Don't recognise %.*s", wordLength(w[0]), w[0].data());
        return -1;
    }
    if (w.size() == 1) {
        configErrorf("Error after %.*s", wordLength(w[0]), w[0].data());
        return -1;
    }
    int fg = colourOf(w[1]);
    if (fg != -2 && w.size() > 2) {
        int bg = colourOf(w[2]);
        if (bg == -2) {
            e->foreground = e->background = -1;
            configErrorf("Error don't recognise %.*s", wordLength(w[2]), w[2].data());
            return -1;
        }
        e->foreground = fg;
        e->background = bg;
        e->attribute = attributeSum(w, 3);
        return 0;
    }
    e->foreground = e->background = -1;
    e->attribute = attributeSum(w, 1);
    return 0;
}

int parseDefaultColorLine(const char* argument) {
    std::vector<std::string_view> w = wordsOf(argument);
    if (w.empty()) {
        configErrorf("Missing background after %s", "defaultcolor");
        return -1;
    }
    int fg = colourOf(w[0]);
    if (fg == -2) {
        configErrorf("Unknown color name %.*s", wordLength(w[0]), w[0].data());
        return -1;
    }
    if (w.size() == 1) {
        configErrorf("Missing background after %.*s", wordLength(w[0]), w[0].data());
        return -1;
    }
    int bg = colourOf(w[1]);
    if (bg == -2) {
        configErrorf("Unknown color name %.*s", wordLength(w[1]), w[1].data());
        return -1;
    }
    terminalForeground = fg;
    terminalBackground = bg;
    return 0;
}

// The pair after the elements' pairs gets the default colours.
void setUpPlainPair() {
    const int pair = colourElementCount + 1;
    if (pair < COLOR_PAIRS &&
        init_pair(static_cast<short>(pair), static_cast<short>(terminalForeground),
                  static_cast<short>(terminalBackground)) != ERR)
        plainPair = pair;
}

void setUpColours() {
    plainPair = 0;
    for (ColourElementRecord& e : elements)
        e.attribute &= ~static_cast<int>(A_COLOR);
    if (blackAndWhite || noColorRequested() || !has_colors())
        return;
    start_color();
    assume_default_colors(terminalForeground, terminalBackground);
    setUpPlainPair();
    for (ColourElementRecord& e : elements) {
        if (e.foreground == -1 && e.background == -1)
            continue;
        if (e.pair >= COLOR_PAIRS || init_pair(static_cast<short>(e.pair), static_cast<short>(e.foreground),
                                               static_cast<short>(e.background)) == ERR)
            continue;
        e.attribute += static_cast<int>(COLOR_PAIR(e.pair));
    }
}

int elementAttribute(ColourElement element) { return elements[static_cast<int>(element)].attribute; }

int screenAttribute(ColourElement element) {
    const int attribute = elementAttribute(element);
    if (plainPair == 0 || (attribute & static_cast<int>(A_COLOR)) != 0)
        return attribute;
    return attribute | static_cast<int>(COLOR_PAIR(plainPair));
}

const ColourElementRecord& colourElement(ColourElement element) {
    return elements[static_cast<int>(element)];
}

int defaultForeground() { return terminalForeground; }
int defaultBackground() { return terminalBackground; }

void resetColours() {
    std::memcpy(elements, builtinElements, sizeof elements);
    terminalForeground = terminalBackground = -1;
}
