// Reading the configuration file.
#pragma once

#include <cstdio>

// Finds and reads the configuration file; 0 when a file was read, 1 when none
// was found or it could not be opened. Sets CURSES_VERSION to "NCURSES"
// either way.
int readConfiguration();

// Obeys every line of in, printing complaints on err. A physical line longer
// than the line buffer is read in pieces, each counted as a line.
void readConfigurationStream(FILE* in, FILE* err);

// The line buffer's size, terminating NUL included.
inline constexpr int configLineCapacity = 400;
