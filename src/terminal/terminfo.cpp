#include "terminal/terminfo.h"

// term.h defines macros named after every capability (lines, columns...):
// nothing else is included after it.
#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstring>

#include "core/bindings.h"
#include "core/config_error.h"

int cursesCapability(const char* capname, unsigned char* out, int max) {
    if (!cur_term)
        return 0;
    const char* s = tigetstr(capname);
    if (s == reinterpret_cast<const char*>(-1)) {
        configErrorf("%s no terminfo capability", capname);
        return -1;
    }
    if (!s)
        return 0;
    std::size_t n = std::strlen(s);
    if (n == 0 || n > static_cast<std::size_t>(max))
        return 0;
    std::memcpy(out, s, n);
    return static_cast<int>(n);
}

bool loadStartupBindingsEarly() {
    if (startupBindingsLoaded() || cur_term) {
        loadStartupBindings(cursesCapability);
        return true;
    }
    int error = 0;
    if (setupterm(nullptr, fileno(stdout), &error) != OK)
        return false;
    loadStartupBindings(cursesCapability);
    // Only the capability strings were needed; the terminal proper is set up
    // later, with its own terminfo entry.
    del_curterm(cur_term);
    cur_term = nullptr;
    return true;
}
