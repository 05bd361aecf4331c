// The configuration keywords, matched ignoring case.
#pragma once

#include "config/config_statement.h"

using StatementHandler = void (*)(const ConfigStatement&);

// The handler of keyword (any case), or null when it is no keyword.
StatementHandler findKeyword(const char* keyword);
// True for the keyword whose lines are obeyed while lines are skipped.
bool isContextKeyword(const char* keyword);
