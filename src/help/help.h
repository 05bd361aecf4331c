// Help texts of the procedures, keyed by the procedure they belong to, and
// the viewer that shows one (a paged window, or the PAGER for long texts).
// F1 asks for them in menus, dialogs and lists.
#pragma once

#include "core/procedure.h"

// Inserts the built-in help texts (once, at start-up).
void buildHelpIndex();
// Registers text (lines separated by line feeds, the first the title) as
// the help of p; a later text for the same p replaces the earlier one.
// Returns 0.
int addHelp(const char* text, int length, ProcedurePtr p);
// Shows the help of p. Returns 0 once shown, -1 when the temporary file for
// the pager could not be made, -4 after the message "No help" when p has none.
int showHelp(ProcedurePtr p);
// showHelp for the procedure run last, then the shown editor windows are
// repainted (F1 in dialogs and lists).
int helpForLastProcedure();
