// The three lists of procedures run on editor events: startProcedures once by
// the first editor that gets control, openProcedures on every editor's first
// activation (and by executeinitproc), switchProcedures at the start of every
// run (editor/key_loop.h runs them). A list that does not exist yet is
// distinct from an empty one; start-up puts announcehelp first in the start
// list before the configuration file adds to it.
#pragma once

#include <memory>
#include <vector>

#include "core/procedure.h"

using ProcedureList = std::vector<ProcedurePtr>;

extern std::unique_ptr<ProcedureList> startProcedures;
extern std::unique_ptr<ProcedureList> openProcedures;
extern std::unique_ptr<ProcedureList> switchProcedures;

// The procedure most recently started by a key, a menu, a list or a dialog.
extern ProcedurePtr lastProcedure;

// Looks name up and appends its procedure, creating the list when needed.
// Returns 0, or -1 when no built procedure has that name.
int addToList(std::unique_ptr<ProcedureList>& list, const char* name);
// Appends p, creating the list when needed.
void appendToList(std::unique_ptr<ProcedureList>& list, ProcedurePtr p);
