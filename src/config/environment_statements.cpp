// editor, setenv and context: lines that set, remove or test environment
// variables.
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/statement_handlers.h"

namespace {
// Sets name to value, overwriting; a refused name (empty or holding '=') is
// reported rather than passed over.
void setVariable(const ConfigStatement& s, const std::string& name, const std::string& value) {
    if (setenv(name.c_str(), value.c_str(), 1) != 0)
        reportLine(s, "can't set environment variable %s", name.c_str());
}
} // namespace

void editorStatement(const ConfigStatement& s) {
    if (!s.argument) {
        unsetenv("EDITOR");
        return;
    }
    setVariable(s, "EDITOR", valueAt(s.argument));
}

void setenvStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportLine(s, "missing argument of setenv");
        return;
    }
    const char* p = s.argument;
    std::string name = takeWord(p);
    if (atLineEnd(p)) {
        if (unsetenv(name.c_str()) != 0)
            reportLine(s, "can't set environment variable %s", name.c_str());
        return;
    }
    setVariable(s, name, valueAt(skipBlank(p)));
}

// Whether the following lines apply is worked out from this line alone.
void contextStatement(const ConfigStatement& s) {
    const char* p = s.argument ? s.argument : "";
    const bool negate = *p == '!';
    if (negate)
        p = skipBlank(p + 1);
    std::string name = takeWord(p);
    if (name.empty()) {
        reportLine(s, "nothing after %s", s.keyword);
        return;
    }
    const char* set = getenv(name.c_str());
    const std::string value = valueAt(skipBlank(p));
    bool applies = set && (value.empty() || value == set);
    if (negate)
        applies = !applies;
    *s.skipping = !applies;
}
