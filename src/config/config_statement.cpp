/*
 * Splits configuration lines into words, values and numbers for the keyword handlers and prints
 * their complaints. The take functions advance the caller's pointer, so a handler can read one
 * item after another.
 */
#include "config/config_statement.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "core/config_error.h"

namespace {
bool isBlank(char c) { return isspace(static_cast<unsigned char>(c)); }

void countComplaint(const ConfigStatement& s) {
    if (s.errors)
        ++*s.errors;
}
} // namespace

const char* skipBlank(const char* p) {
    while (isBlank(*p))
        p++;
    return p;
}

bool atLineEnd(const char* p) {
    p = skipBlank(p);
    return *p == '\0' || *p == '#';
}

std::string valueAt(const char* p) {
    size_t n = strcspn(p, "\n\r#");
    while (n > 0 && isBlank(p[n - 1]))
        n--;
    return std::string(p, n);
}

std::string takeWord(const char*& p) {
    const char* start = p;
    while (*p && !isBlank(*p) && *p != '#')
        p++;
    return std::string(start, p);
}

// The digit test comes first, so -5 and leading blanks are refused, while 0x1b gives 27. A number
// too large leaves LONG_MAX in out and ERANGE in errno.
bool takeNumber(const char*& p, long& out) {
    if (!isdigit(static_cast<unsigned char>(*p)))
        return false;
    char* end;
    errno = 0;
    out = strtol(p, &end, 0);
    p = end;
    return true;
}

void reportPlain(const ConfigStatement& s, const char* fmt, ...) {
    countComplaint(s);
    va_list ap;
    va_start(ap, fmt);
    vfprintf(s.err, fmt, ap);
    va_end(ap);
    fputs("\r\n", s.err);
}

void reportLine(const ConfigStatement& s, const char* fmt, ...) {
    countComplaint(s);
    fprintf(s.err, "line %d: ", s.line + 1);
    va_list ap;
    va_start(ap, fmt);
    vfprintf(s.err, fmt, ap);
    va_end(ap);
    fputs("\r\n", s.err);
}

// The text goes through %s so that a percent sign in it is printed, not read as a format.
void reportConfigError(const ConfigStatement& s) { reportLine(s, "%s", configError()); }
