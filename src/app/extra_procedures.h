// The procedures beyond the built-in table (the xor filter, Unicode text,
// read-only mode), registered in the dynamic table with their help texts.
#pragma once

// Adds them to the dynamic table and their texts to the help index. Called
// once at start-up, before the configuration file and -e name procedures.
void registerExtraProcedures();

// Every procedure beyond the built-in table, with its help text: the
// plugins', the extra ones above and the value inspector's, in that order.
// Start-up and the manual page both register them through this.
void registerDynamicProcedures();
