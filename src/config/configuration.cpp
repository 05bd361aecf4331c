#include "config/configuration.h"

#include <cstdlib>

// The configuration keywords are not interpreted yet: the file is only
// searched for, so that -f and the usage screen name the right one.
int readConfiguration() {
    setenv("CURSES_VERSION", "NCURSES", 1);
    return 1;
}
