// Keys written as text, for end-to-end tests and case files.
//
// A key name is what goes between angle brackets: Esc, Enter (also CR,
// Return), Tab, BS (also Backspace, DEL 127), Space, lt (a literal '<'),
// Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F12; a byte
// by number (27, x1b); and any of those or a single character with
// modifiers: C- (Ctrl), M- or A- (Alt, sent as Escape first), S- (Shift,
// for named keys): C-x, M-a, M->, C-M-x, S-Tab, C-Up.
//
// A key script is plain text (typed as its UTF-8 bytes) mixed with <name>
// keys and a few commands: <wait:CHECK> waits until the screen check holds
// (screen_check.h: <wait:TEXT> waits until TEXT is on the screen,
// <wait:!TEXT> until it is gone, <wait:@-1 TEXT> until the last row holds
// it), <bells:N> waits until the terminal has rung the bell N times in all,
// <pause:MS> waits MS milliseconds, <resize:ROWSxCOLS> resizes the terminal.
// Line breaks in a script are ignored (use <Enter>), so long scripts can be
// spread over lines.
#pragma once

#include "harness/screen_check.h"

#include <vterm_keycodes.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One key as a terminal sends it: either fixed bytes, or a key whose bytes
// depend on the terminal's modes (cursor keys in application mode send
// ESC O A instead of ESC [ A), which the terminal emulator produces.
struct KeyStroke {
    std::string bytes;                   // used when key is VTERM_KEY_NONE
    VTermKey key = VTERM_KEY_NONE;
    VTermModifier mod = VTERM_MOD_NONE;  // modifiers of key
};

// The key a name stands for, or nullopt for an unknown name.
std::optional<KeyStroke> parseKeyName(std::string_view name);

struct KeyAction {
    enum Kind { Send, Wait, Bells, Pause, Resize };
    Kind kind = Send;
    KeyStroke stroke;    // Send: the key or the run of plain text
    std::string text;    // Wait: the check as written
    ScreenCheck check;   // Wait: the check to wait for
    int count = 0;       // Bells: how many in all
    int ms = 0;          // Pause: milliseconds
    int rows = 0;      // Resize: new size
    int cols = 0;
};

struct KeyScript {
    std::vector<KeyAction> actions;
    std::string error;  // empty when the whole script parsed
};

// Parses a script. On an error the actions hold what came before it and
// error says what and where.
KeyScript parseKeys(std::string_view script);
