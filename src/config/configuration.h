// Reading the configuration file.
#pragma once

#include <cstdio>

// Finds and reads the configuration file; 0 when a file was read, 1 when none
// was found, it could not be opened or it was refused: only a regular file
// owned by the user or root and writable by no one else is read, and a fifo
// does not make start-up wait. Sets CURSES_VERSION to "NCURSES" either way.
int readConfiguration();

// Obeys every line of in, printing complaints on err. A physical line longer
// than the line buffer is read in pieces, each counted as a line. Reading
// stops, with a complaint, after configErrorLimit complaints or
// configSizeLimit bytes, so that an endless or binary file ends.
void readConfigurationStream(FILE* in, FILE* err);

// The line buffer's size, terminating NUL included.
inline constexpr int configLineCapacity = 400;
// Complaints after which the rest of a file is skipped.
inline constexpr int configErrorLimit = 50;
// Bytes read at most; the rest of a longer file is skipped.
inline constexpr long configSizeLimit = 1L << 20;
