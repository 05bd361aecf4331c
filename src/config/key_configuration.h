// The key-configuration mode: writes bindings for the current terminal.
#pragma once

// Runs the mode, appending to file (null for none). Returns the exit status.
int runKeyConfiguration(const char* file);
