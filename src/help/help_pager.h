// Long help texts go to the user's pager (PAGER) when one is set: the text
// is written to a new temporary file, the pager is run on it and the file
// is removed again.
#pragma once

#include <string>
#include <vector>

#include "help/help_index.h"

// The pager settings, read from the environment once: PAGER (empty when
// not set or only blanks), and the line count above which a text goes to it
// (LINES_USE_PAGER, decimal, 0x hexadecimal or 0 octal; 250 when not set
// or not a number).
struct PagerSettings {
    std::string pager;
    long linesUsePager = 250;
};
const PagerSettings& pagerSettings();
// The LINES_USE_PAGER value of text (null when not set).
long linesUsePager(const char* text);

// The program and arguments that show file: PAGER split at blanks (no
// shell, no quoting: a pager with options such as "less -R" works, and the
// file name is one argument of its own whatever it holds), then file. Empty
// when pager holds no word.
std::vector<std::string> pagerCommand(const std::string& pager, const std::string& file);

// Writes every line of text, each ending in CR LF, to a new file made with
// mkstemp from "zubhelp-XXXXXX" in the temporary directory, shows it with
// pager (through the help host) and removes it. Returns 0 when the pager
// succeeded; 1 when it failed, after the message "PAGER FILE failed,
// switched to internal pager"; -1 after "Failed to create to create
// temporary file" when the file could not be made or written.
int showWithPager(const HelpText& text, const std::string& pager);
