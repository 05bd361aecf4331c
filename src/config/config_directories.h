// Directories the configuration file names: where the datatype file dialogs
// start, where macro files are read and written, and where plugins would be
// looked for (stored only: no plugin is ever loaded).
#pragma once

#include <string>

// The datatype directory holds at most this many bytes; longer names are cut.
inline constexpr std::size_t datatypeDirectoryCapacity = 259;

struct ConfigDirectories {
    std::string datatypeDirectory;  // default: the installed "misc" directory
    std::string macroDirectory;     // default: "."
    std::string pluginDirectory;    // default: the installed "plugins" directory
};

extern ConfigDirectories configDirectories;

// Puts the defaults back.
void resetConfigDirectories();
