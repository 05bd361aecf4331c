// Where the configuration file is looked for, first match wins: the
// environment variable zubrc, then ZUBRC (also set by -f), used whether or not
// the file exists; then $LOCALAPPDATA/zubrc when LOCALAPPDATA is set, else the
// personal file ($XDG_CONFIG_HOME/zub/zubrc, ~/.config/zub/zubrc by default),
// when accessible; then the global file in the installed data directory
// (core/paths.h, dataDirectory).
#pragma once

#include <string>

// Sets path and returns true when a configuration file was found.
bool findConfigurationFile(std::string& path);
// The personal configuration file's path (the second candidate above).
std::string personalConfigurationFile();
// The global configuration file in the installed data directory.
std::string globalConfigurationFile();
