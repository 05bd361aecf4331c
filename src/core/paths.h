// File names as the editor keeps them: absolute, built from the current
// directory with "." and ".." folded, symbolic links left alone so that the
// user sees the name they typed.
#pragma once

#include <string>

std::string absolutePath(const std::string& name);

// The installed data directory (share/zub, holding the global zubrc and the
// zero file): the one beside the running binary's directory, found through
// /proc/self/exe, so that an installed tree keeps working when moved; else
// the one built in (ZUB_DATADIR). Looked for once.
const std::string& dataDirectory();

// The absolute path of the running program (/proc/self/exe); empty when
// unknown.
std::string runningProgramPath();
