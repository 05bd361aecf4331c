/*
 * Holds the attribute and the colour pair of each screen element, and changes them from
 * configuration lines. A line is cut into words, the first picks a table row, and the others are
 * looked up as colours or attributes, ignoring case. The table and the terminal's default pair are
 * shared state: reset fills them, the two parsers change them and the accessors read them. A
 * rejected line is reported through configErrorf and returns -1.
 */
#include "config/colours.h"

#include <strings.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "core/config_error.h"

namespace {

using namespace videoattr;
using namespace colournumber;
constexpr int deflt = -1;

// The rows must follow the order of ColourElement, because the accessors use the enumerator as the
// index. Each row needs a name, since elementNamed compares against all of them.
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
    // Bytes that differ from the file on disk: bold, so that they show
    // without colours too.
    {"changed", bold, 21, red, deflt},
    {"overview", normal, 22, black, cyan},
    {"overviewhere", reverse, 23, deflt, deflt},
};

ColourElementRecord elements[colourElementCount];
int terminalForeground = -1;
int terminalBackground = -1;

// The comma expression runs resetColours during static initialisation, so the table is filled
// without a call from start-up. An initialiser in another source file that ran earlier would still
// see zeros.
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
    {"protect", protect, "Protected mode"},
    {"invis", invis, "Invisible or blank mode"},
    {"altcharset", altcharset, "Alternate character set"},
    {"chartext", chartext, "Bit-mask to extract a character"},
};

// Spelled out so that the result does not depend on the locale zubMain sets, and so that negative
// char values are fine, which isspace does not allow.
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
        // A '#' ends a word even without a blank before it: "red#blue" gives the single word
        // "red", and the next turn of the loop returns.
        while (*p && *p != '#' && !isSpace(*p))
            ++p;
        // The views point into text and copy nothing, so the argument must stay alive as long as
        // the words are used.
        words.emplace_back(start, static_cast<std::size_t>(p - start));
    }
}

bool sameIgnoringCase(std::string_view word, const char* name) {
    // The lengths are compared first, as strncasecmp alone would accept a prefix: "b" would match
    // "black". A view has no terminating null, so plain strcasecmp cannot be used.
    return word.size() == std::strlen(name) && strncasecmp(word.data(), name, word.size()) == 0;
}

// Unknown words give -2, because -1 is already a valid answer, the one for "default".
int colourOf(std::string_view word) {
    for (const ColourName& c : colourNames)
        if (sameIgnoringCase(word, c.name))
            return c.number;
    return -2;
}

// An unknown word gives 0, so it adds nothing to a sum and is not reported.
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

// The precision of "%.*s" must be an int, and the views need one because they are not
// null-terminated.
int wordLength(std::string_view w) { return static_cast<int>(w.size()); }

}  // namespace

std::span<const AttributeName> attributeNames() { return attributes; }

// The name is compared whole, blanks included, and must not be null, since a string_view is made
// from it. attributeList does accept null and returns 0 for it.
int colourNumber(const char* name) { return colourOf(name); }

int attributeValue(const char* name) { return attributeOf(name); }

int attributeList(const char* words) { return attributeSum(wordsOf(words), 0); }

// Takes an element followed by either two colours and attributes, or attributes alone. "bar white
// blue bold" sets both colours and sums from the fourth word; "bar bold" finds no colour in
// "bold", sets both colours to -1 and sums from the second.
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
            // This failure does change the element: its colours go back to -1, while its attribute
            // stays as it was.
            e->foreground = e->background = -1;
            configErrorf("Error don't recognise %.*s", wordLength(w[2]), w[2].data());
            return -1;
        }
        e->foreground = fg;
        e->background = bg;
        // With no words after the colours the sum is 0, so "text red blue" also clears the
        // element's former attribute.
        e->attribute = attributeSum(w, 3);
        return 0;
    }
    e->foreground = e->background = -1;
    e->attribute = attributeSum(w, 1);
    return 0;
}

// Both words are looked up before either is stored, so a rejected line leaves the previous pair
// whole. Words after the second are ignored.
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

int elementAttribute(ColourElement element) { return elements[static_cast<int>(element)].attribute; }

void setElementAttribute(ColourElement element, int attribute) {
    elements[static_cast<int>(element)].attribute = attribute;
}

// The reference is to the live table row, so a later configuration line or reset shows through it.
// The index is not checked.
const ColourElementRecord& colourElement(ColourElement element) {
    return elements[static_cast<int>(element)];
}

int defaultForeground() { return terminalForeground; }
int defaultBackground() { return terminalBackground; }

void resetColours() {
    // A plain byte copy works because both arrays have the same element type and count; it
    // discards everything set by configuration lines or setElementAttribute.
    std::memcpy(elements, builtinElements, sizeof elements);
    terminalForeground = terminalBackground = -1;
}
