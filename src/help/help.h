// Help texts of the procedures, keyed by the procedure they belong to, and
// the viewer that shows one (a paged window, or the PAGER for long texts).
// F1 asks for them in menus, dialogs and lists.
#pragma once

#include "core/procedure.h"

class HelpIndex;

// The index of every text registered so far (the built-in ones split into
// it on this first call after buildHelpIndex).
HelpIndex& helpIndex();

// Adds the built-in help texts (once, at start-up), after the texts added
// so far: they are split into the index when it is first used.
void buildHelpIndex();
// Registers text (lines separated by line feeds, the first the title) as
// the help of p; a later text for the same p replaces the earlier one.
// Returns 0.
int addHelp(const char* text, int length, ProcedurePtr p);
// Shows the help of p: in the pager named by PAGER when the text has more
// lines than LINES_USE_PAGER (help/help_pager.h), else, or when the pager
// failed, in the paged viewer (help/help_viewer.h). Returns 0 once shown,
// -1 when the temporary file for the pager could not be made, -4 after the
// message "No help" when p has none. F1 while a text is shown rings the bell.
int showHelp(ProcedurePtr p);
// showHelp for the procedure named name, also for one not built yet (whose
// entry in the procedure table has no procedure to find its help by).
int showHelpNamed(const char* name);
// showHelp for the procedure run last, then the shown editor windows are
// repainted (F1 in dialogs and lists).
int helpForLastProcedure();
