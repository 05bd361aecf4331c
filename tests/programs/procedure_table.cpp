// Installs the table of built-in procedures before any test runs, as
// start-up does in the program, for programs that look procedures up by name.
#include "app/procedure_table.h"

[[maybe_unused]] static const bool procedureTableInstalled = (installProcedureTable(), true);
