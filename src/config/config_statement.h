// One configuration line as its keyword's handler sees it, and the argument
// conventions the handlers share: a value ends at a line end or '#', a word
// at white space or '#'. Every message ends in CR LF because the terminal may
// already be in screen mode when a line is read.
#pragma once

#include <cstdio>
#include <string>

struct ConfigStatement {
    const char* keyword;
    const char* argument;  // null when nothing but a comment follows the keyword
    int line;              // 0 for the first line; messages print it plus one
    FILE* err;             // where complaints go
    bool* skipping;        // set by `context` lines: only they are obeyed then
    int* errors;           // complaints printed so far in the file; may be null
};

const char* skipBlank(const char* p);
// True at the end of the text or at a comment.
bool atLineEnd(const char* p);
// The value at p: up to a line end or '#', trailing white space dropped.
std::string valueAt(const char* p);
// The word at p (up to white space or '#'); p is moved past it.
std::string takeWord(const char*& p);
// A number in strtol's base-0 notation at p; p is moved past it. False (p
// unchanged) when p does not hold one.
bool takeNumber(const char*& p, long& out);

// Each of these counts one complaint in s.errors.
// Prints the text and CR LF on the statement's error stream.
void reportPlain(const ConfigStatement& s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Prints "line N: ", the text and CR LF.
void reportLine(const ConfigStatement& s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Prints "line N: " and the configuration error text.
void reportConfigError(const ConfigStatement& s);
