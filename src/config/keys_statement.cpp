// keys CODE CODE ... = NAME, or keys CAPABILITY = NAME: binds a key sequence
// to one of the key names or to a procedure.
#include <cctype>
#include <cstring>
#include <string>

#include "config/statement_handlers.h"
#include "core/bindings.h"
#include "core/config_error.h"
#include "core/keys.h"
#include "ui/screen.h"

namespace {
// A terminfo capability needs the terminal set up; the default bindings are
// loaded first (when start-up could not load them already) so that the
// configured one overrides a default.
void setUpTerminalEarly() {
    if (screen().ready())
        return;
    screen().start();
    loadStartupBindings(screenCapability);
}

bool isSeparator(char c) { return isspace(static_cast<unsigned char>(c)) || c == ','; }

const char* skipSeparators(const char* p) {
    while (isSeparator(*p))
        p++;
    return p;
}

// The capability name at p: it ends at white space or '='.
std::string takeCapabilityName(const char*& p) {
    const char* start = p;
    while (*p && !isspace(static_cast<unsigned char>(*p)) && *p != '=')
        p++;
    return std::string(start, p);
}

// The context byte is always the menu one, so that a key name binds in the
// editor, the menus and the dialogs, as the default bindings do; a procedure
// is bound menu-only when the codes themselves start with 253.
struct KeySequence {
    unsigned char bytes[maxBindingKeys + 1] = {keyMenuContext};
    int length = 1;
};

// Reads the codes up to '='. Returns 0; 1 when the line is to do nothing (an
// absent capability); -1 with the configuration error text set.
int readCodes(const char*& p, KeySequence& seq) {
    p = skipSeparators(p);
    if (*p && *p != '=' && !isdigit(static_cast<unsigned char>(*p))) {
        std::string name = takeCapabilityName(p);
        setUpTerminalEarly();
        int n = screen().capability(name.c_str(), seq.bytes + 1, maxBindingKeys);
        if (n < 0)
            return -1;
        if (n == 0)
            return 1;
        seq.length += n;
    }
    for (;;) {
        p = skipSeparators(p);
        if (*p == '=')
            return 0;
        long code;
        if (!takeNumber(p, code)) {
            configErrorf("Missing =");
            return -1;
        }
        if (seq.length > maxBindingKeys) {
            configErrorf("More than %d key codes", maxBindingKeys);
            return -1;
        }
        seq.bytes[seq.length++] = static_cast<unsigned char>(code);
    }
}

// Reads the name after '=' and binds. Returns 0, or -1 with the text set.
int bindName(const char* p, const KeySequence& seq) {
    p = skipBlank(p + 1);
    if (atLineEnd(p)) {
        configErrorf("Missing function after = ");
        return -1;
    }
    std::string name = takeWord(p);
    if (!atLineEnd(p)) {
        configErrorf("Characters after %s", name.c_str());
        return -1;
    }
    return bindSequence(seq.bytes, seq.length, name.c_str());
}
} // namespace

void keysStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportLine(s, "missing argument of keys");
        return;
    }
    const char* p = s.argument;
    KeySequence seq;
    clearConfigError();
    int status = readCodes(p, seq);
    if (status == 0)
        status = bindName(p, seq);
    if (status < 0)
        reportConfigError(s);
}
