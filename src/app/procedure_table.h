// The table of built-in procedures: every procedure's name and the member
// function of FileEditor it runs (null while it is not built).
#pragma once

// Installs the table as core/procedures.h's built-in one.
void installProcedureTable();
