// The table of colour elements: every piece of the screen is drawn with the
// attribute of one named element (ui/screen.h), a set of video attributes
// plus an optional colour pair. The table starts with built-in defaults;
// `color` and `defaultcolor` configuration lines change it before the
// terminal gives the elements their final attributes (terminal/colours.h).
#pragma once

#include <cstddef>
#include <span>

#include "ui/screen.h"

// The video attributes and colours as the table holds them: the values curses
// gives them (terminal/colours.cpp checks that they are the same), so that a
// configuration line's sum of attributes means what it means to curses.
namespace videoattr {
inline constexpr int normal = 0;
inline constexpr int chartext = 0xff;
inline constexpr int colour = 0xff00;  // where a colour pair is kept
inline constexpr int standout = 1 << 16;
inline constexpr int underline = 1 << 17;
inline constexpr int reverse = 1 << 18;
inline constexpr int blink = 1 << 19;
inline constexpr int dim = 1 << 20;
inline constexpr int bold = 1 << 21;
inline constexpr int altcharset = 1 << 22;
inline constexpr int invis = 1 << 23;
inline constexpr int protect = 1 << 24;
// The attribute bits of colour pair n.
constexpr int pair(int n) { return (n << 8) & colour; }
}  // namespace videoattr

// The eight colour numbers of the table (curses' COLOR_BLACK ... COLOR_WHITE);
// -1 is the terminal's default colour.
namespace colournumber {
inline constexpr int black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5, cyan = 6,
                     white = 7;
}  // namespace colournumber

struct ColourElementRecord {
    char name[20];   // element name, at most 19 characters
    int attribute;   // videoattr bits; after set-up with the colour pair
    int pair;        // colour pair number: index + 1
    int foreground;  // colour number, -1 = the terminal's default
    int background;  // likewise
};

// A named curses attribute and what it does.
struct AttributeName {
    const char* name;
    int value;
    const char* description;
};
std::span<const AttributeName> attributeNames();

// The `color` keyword: `ELEMENT [FOREGROUND BACKGROUND] [ATTRIBUTE ...]`.
// Returns 0, or -1 with the configuration error text set ("Error after %s",
// "Don't recognise %s", "Error don't recognise %s").
int parseColorLine(const char* argument);
// The `defaultcolor` keyword: `FOREGROUND BACKGROUND`. Returns 0, or -1 with
// "Missing background after %s" or "Unknown color name %s".
int parseDefaultColorLine(const char* argument);

// Colour number of a name (ignoring case; "default" is -1), or -2 when the
// name is not a colour.
int colourNumber(const char* name);
// Attribute of a name (ignoring case), or 0 when the name is not an attribute.
int attributeValue(const char* name);
// Sum (not union) of the attributes of the white-space separated words, up to
// a '#'; words that are not attributes count 0.
int attributeList(const char* words);

// The attribute an element has now: its table attribute, to which the
// terminal's set-up adds the colour pair.
int elementAttribute(ColourElement element);
// Sets the attribute of an element (the terminal's colour set-up).
void setElementAttribute(ColourElement element, int attribute);
// The record of an element.
const ColourElementRecord& colourElement(ColourElement element);
// The terminal's default colours (-1 unless `defaultcolor` set them).
int defaultForeground();
int defaultBackground();
// Puts the built-in table and the default colours back.
void resetColours();
