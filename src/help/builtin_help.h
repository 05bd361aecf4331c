// The help texts zub is built with: one for each procedure that has one,
// the procedure's name and its text (the title line, an empty line, then
// the body, separated by line feeds; no line wider than 76 columns, so the
// viewer shows it whole on an 80-column terminal). The same table makes the
// PROCEDURES section of the manual page (doc/make_manpage.cpp).
#pragma once

#include <span>

struct BuiltinHelp {
    const char* name;  // the procedure's name in the procedure table
    const char* text;
};

// Every built-in text, in the order of the menus.
std::span<const BuiltinHelp> builtinHelp();
