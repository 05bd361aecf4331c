// Reading the configuration file.
#pragma once

// Finds and reads the configuration file; 0 when a file was read, 1 when none
// was found or it could not be opened.
int readConfiguration();
