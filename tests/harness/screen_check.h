// One condition on the screen, written as a line of text: a line of a
// case's expect file, or what follows "wait:" in a key script.
//
//     TEXT         TEXT is on some row
//     !TEXT        TEXT is on no row
//     @R TEXT      TEXT is on row R
//     @R=TEXT      row R is TEXT (trailing spaces are not compared)
//     @R~STYLES    row R has these styles, one letter a column as
//                  PtySession::styleRow gives them ('.' plain, 'r' reverse,
//                  'b' bold, 'u' underline, '*' more than one); trailing
//                  '.' are not compared, so "@R~" is a row without styles
//     @R^COLOURS   row R has these foreground colours, one character a
//                  column as PtySession::colourRow gives them ('.' the
//                  default colour, '0'-'9' and 'a'-'f' palette colours 0-15,
//                  '+' any other); trailing '.' are not compared
//
// R counts from 0 at the top; a negative R counts from the bottom (-1 is the
// last row), so a check on the message line holds at any terminal size. A
// backslash at the start makes the rest plain TEXT: "\!", "\@", "\\".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScreenCheck {
    enum Kind { Contains, Absent, RowContains, RowEquals, RowStyle, RowColour };
    Kind kind = Contains;
    int row = 0;       // the row kinds: as written, maybe negative
    std::string text;  // the text, row or styles to compare

    // The check written back in its own notation.
    std::string line() const;
    // Whether the check holds for the rows of a screen and their styles, or
    // for RowColour their colours (untrimmed, one string a row).
    bool holds(const std::vector<std::string>& rows, const std::vector<std::string>& styles) const;
};

// Parses one line; nullopt with error set for an empty line or a bad row.
std::optional<ScreenCheck> parseScreenCheck(std::string_view line, std::string& error);
