// The table of built-in procedures (sorted by name in byte order, so that
// capitalised names come first), the growable table of procedures registered
// at run time, and the name lookups over both. The built-in table names
// member functions of every subsystem, so the application holds it
// (app/procedure_table.h) and installs it first thing at start-up.
#pragma once

#include <cstddef>
#include <span>

#include "core/procedure.h"

// Every built-in procedure, sorted by name in byte order; empty until a
// table is installed.
std::span<const ProcedureEntry> builtinProcedures();
// Makes table (sorted by name, living for the whole run) the built-in one.
void installBuiltinProcedures(std::span<const ProcedureEntry> table);

// The entry named name, exactly and case-sensitively: a built-in one first,
// so a dynamic procedure never hides a built-in name. Null when neither table
// has the name; the entry's proc is null while that procedure is not built.
const ProcedureEntry* findProcedureEntry(const char* name);

// Looks name up, exactly and case-sensitively, first among the built-in
// procedures and then among the dynamic ones. Returns 1 and sets *out when a
// built procedure has that name; returns 0 with *out null otherwise.
int findProcedure(const char* name, ProcedurePtr* out);

// The name of p: the first entry of the built-in table, then of the dynamic
// table, that holds it; null when neither has it.
const char* procedureName(ProcedurePtr p);

// Inserts name (which must outlive the table: plugins pass literals) into the dynamic table, keeping it sorted; an entry of the same
// name is replaced. Returns 0.
int addDynamicProcedure(const char* name, ProcedurePtr p);
// Sorts the n new entries and merges them into the dynamic table in one pass;
// a new entry replaces an old one of the same name. Returns 0.
int addDynamicProcedures(const char* const names[], const ProcedurePtr procs[], int n);

// The dynamic table, sorted by name.
std::span<const ProcedureEntry> dynamicProcedures();
