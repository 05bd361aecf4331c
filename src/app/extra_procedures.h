// The procedures beyond the built-in table (the xor filter, Unicode text,
// read-only mode), registered in the dynamic table with their help texts.
#pragma once

// Adds them to the dynamic table and their texts to the help index. Called
// once at start-up, before the configuration file and -e name procedures.
void registerExtraProcedures();
