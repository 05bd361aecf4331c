/*
 * Turns the configured colour of each element into curses attributes. setUpColours first strips
 * the colour bits from the elements, then, if colours are allowed, starts curses colours and
 * registers the pairs. It also leaves a spare pair number in plainPair, which colourAttribute
 * later reads for windows that are not dialogs, so setup has to run before drawing.
 */
#include "terminal/colours.h"

#include <curses.h>

#include <cstdlib>

#include "config/colours.h"
#include "core/settings.h"

// The colour table keeps attributes and colours with curses' own values.
static_assert(videoattr::standout == A_STANDOUT && videoattr::underline == A_UNDERLINE &&
              videoattr::reverse == A_REVERSE && videoattr::blink == A_BLINK &&
              videoattr::dim == A_DIM && videoattr::bold == A_BOLD &&
              videoattr::altcharset == A_ALTCHARSET && videoattr::invis == A_INVIS &&
              videoattr::protect == A_PROTECT && videoattr::chartext == A_CHARTEXT &&
              videoattr::colour == static_cast<int>(A_COLOR) &&
              videoattr::pair(5) == static_cast<int>(COLOR_PAIR(5)));
static_assert(colournumber::black == COLOR_BLACK && colournumber::red == COLOR_RED &&
              colournumber::green == COLOR_GREEN && colournumber::yellow == COLOR_YELLOW &&
              colournumber::blue == COLOR_BLUE && colournumber::magenta == COLOR_MAGENTA &&
              colournumber::cyan == COLOR_CYAN && colournumber::white == COLOR_WHITE);

namespace {

// A pair with pair 0's colours, or 0 when there is none; see colourAttribute.
int plainPair = 0;

bool noColorRequested() {
    const char* v = std::getenv("NO_COLOR");
    return v && *v;
}

// The pair after the elements' pairs gets the default colours.
void setUpPlainPair() {
    const int pair = colourElementCount + 1;
    // Valid pair numbers end at COLOR_PAIRS - 1: with 64 pairs, 63 is the last usable. On failure
    // plainPair stays 0 and colourAttribute falls back to pair 0.
    if (pair < COLOR_PAIRS &&
        init_pair(static_cast<short>(pair), static_cast<short>(defaultForeground()),
                  static_cast<short>(defaultBackground())) != ERR)
        plainPair = pair;
}

}  // namespace

// The reset comes before the early return, so a repeated call that ends without colours keeps no
// pair from the earlier one.
void setUpColours() {
    plainPair = 0;
    for (int i = 0; i < colourElementCount; i++) {
        const auto e = static_cast<ColourElement>(i);
        setElementAttribute(e, elementAttribute(e) & ~static_cast<int>(A_COLOR));
    }
    if (settings.blackAndWhite || noColorRequested() || !has_colors())
        return;
    start_color();
    // Must follow start_color; it also lets init_pair accept -1 as a default colour, so an element
    // may set just one of its two colours.
    assume_default_colors(defaultForeground(), defaultBackground());
    setUpPlainPair();
    for (int i = 0; i < colourElementCount; i++) {
        const auto e = static_cast<ColourElement>(i);
        const ColourElementRecord& r = colourElement(e);
        if (r.foreground == -1 && r.background == -1)
            continue;
        // A pair that cannot be made leaves the element with its other attributes and no colour.
        if (r.pair >= COLOR_PAIRS || init_pair(static_cast<short>(r.pair), static_cast<short>(r.foreground),
                                               static_cast<short>(r.background)) == ERR)
            continue;
        setElementAttribute(e, r.attribute + static_cast<int>(COLOR_PAIR(r.pair)));
    }
}

int colourAttribute(ColourElement element, WindowKind kind) {
    const int attribute = elementAttribute(element);
    if (kind == WindowKind::dialog || plainPair == 0 || (attribute & static_cast<int>(A_COLOR)) != 0)
        return attribute;
    return attribute | static_cast<int>(COLOR_PAIR(plainPair));
}
