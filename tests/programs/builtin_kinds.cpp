// Registers the built-in datatype and filter kinds before any test runs, as
// start-up does in the program. Compiled into every program that finds kinds
// by name (not kept in a library, where the linker would drop an object that
// nothing refers to).
#include "filters/kinds.h"

[[maybe_unused]] static const bool builtinKindsRegistered = (registerbuiltins(), true);
