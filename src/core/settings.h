// Command-line settings: plain globals filled by option parsing and read by
// the subsystems that use them (the store, device access, colour set-up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// -w: re-test the size of every opened file by probing, whatever it reports.
extern bool alwaysTestSize;
// -d SIZE: size forced on every opened file; 0 when not given.
extern int64_t forcedFileSize;
// -b BLOCKSIZE as given (-1 when not given) and the block size in bytes.
extern int diskBlockSizeGiven;
extern int diskBlockSize;
// -V SIZE: maximal optical-disc size in bytes; kept, not used for sizing.
extern int64_t maxOpticalSize;
// -s FILE: keystroke file to play when the first editor starts; empty if none.
extern std::string playKeysFile;
// -e names, -p names, in the order given.
extern std::vector<std::string> startProcedureNames;
extern std::vector<std::string> pluginFileNames;
// -B sets, -C clears: draw without colours.
extern bool blackAndWhite;
// -k or a program name ending in "keyconfig": index of the argument naming the
// file to append bindings to; 0 when the key-configuration mode is off.
extern int keyConfigIndex;
// Index of the next command-line file argument to open.
extern int nextFileArgument;
// The program's arguments, kept for opening files one at a time.
extern int programArgc;
extern char** programArgv;
