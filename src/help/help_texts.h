// The parts of the built-in help table, one per group of menus, that
// builtin_help.cpp joins.
#pragma once

#include <span>

#include "help/builtin_help.h"

std::span<const BuiltinHelp> fileAndEditHelp();
std::span<const BuiltinHelp> moveHelp();
std::span<const BuiltinHelp> dataHelp();
std::span<const BuiltinHelp> toolsHelp();
