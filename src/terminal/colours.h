// The colour elements on curses: their final attributes, and the attribute a
// window of each kind draws an element with.
#pragma once

#include "ui/screen.h"

// Gives every element its final attribute: without colours (black-and-white
// asked for, NO_COLOR set and non-empty, or a terminal without colours) only
// the colour part is cleared; otherwise curses colours start with the default
// colours and each element with a colour gets its pair. Needs curses.
void setUpColours();
// The attribute a window of kind draws element with. A dialog uses the
// element's attribute. An editor's window gives an element without colours a
// pair with the default colours instead of pair 0: leaving a coloured cell
// for pair 0 makes curses reset the colours before it sets the attributes,
// which resets them anyway; between two pairs it sets only what differs.
int colourAttribute(ColourElement element, WindowKind kind);
