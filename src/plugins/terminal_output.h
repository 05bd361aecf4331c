// Control sequences sent to the terminal beside curses: they change the
// terminal itself (fonts, the clipboard), not the cells curses keeps.
#pragma once

#include <string>

// Writes bytes to standard output when it is a terminal. True when all
// were written.
bool sendToTerminal(const std::string& bytes);
