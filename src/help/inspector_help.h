// The help texts of the value inspector's procedures (toggleinspector,
// editvalue): F1 shows them once the editor registers the procedures, and
// the manual page lists them after the built-in ones.
#pragma once

#include <span>

#include "help/builtin_help.h"

std::span<const BuiltinHelp> inspectorHelp();
