// The colour elements: every piece of the screen is drawn with the attribute
// of one named element, a set of curses video attributes plus an optional
// colour pair. The table starts with built-in defaults; `color` and
// `defaultcolor` configuration lines change it before setUpColours gives the
// elements their final attributes.
#pragma once

#include <cstddef>
#include <span>

// The 20 elements, in table order; an element's colour pair is its index + 1.
enum class ColourElement {
    text, command, bar, barkey, menu, menukey, menusel, opentitle, openkey, opennormal,
    openlist, openlistsel, openlistact, showback, selection, cursor, selcursor, spaceafter,
    apart, cursorpas,
};
inline constexpr int colourElementCount = 20;

struct ColourElementRecord {
    char name[20];   // element name, at most 19 characters
    int attribute;   // curses attribute bits; after set-up with the colour pair
    int pair;        // colour pair number: index + 1
    int foreground;  // curses colour number, -1 = the terminal's default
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

// Gives every element its final attribute: without colours (black-and-white
// asked for, NO_COLOR set and non-empty, or a terminal without colours) only
// the colour part is cleared; otherwise curses colours start with the default
// colours and each element with a colour gets its pair. Needs curses.
void setUpColours();
// The attribute drawing code passes to curses for an element.
int elementAttribute(ColourElement element);
// The same look as elementAttribute, for the editor's window: an element
// without colours is given a pair with the default colours instead of pair 0.
// Leaving a coloured cell for pair 0 makes curses reset the colours before
// it sets the attributes, which resets them anyway; between two pairs it sets
// only what differs.
int screenAttribute(ColourElement element);
// The record of an element.
const ColourElementRecord& colourElement(ColourElement element);
// The terminal's default colours (-1 unless `defaultcolor` set them).
int defaultForeground();
int defaultBackground();
// Puts the built-in table and the default colours back.
void resetColours();
