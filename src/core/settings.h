// The settings of the command line (and of `options` lines in the
// configuration file), filled by option parsing and read by the subsystems
// that use them: the store, device access, colour set-up, start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Settings {
    // -w: re-test the size of every opened file by probing, whatever it reports.
    bool alwaysTestSize = false;
    // -d SIZE: size forced on every opened file; 0 when not given.
    int64_t forcedFileSize = 0;
    // -b BLOCKSIZE as given (-1 when not given) and the block size in bytes.
    int diskBlockSizeGiven = -1;
    int diskBlockSize = 2048;
    // -V SIZE: maximal optical-disc size in bytes; kept, not used for sizing.
    int64_t maxOpticalSize = 21474836480LL;
    // -s FILE: keystroke file to play when the first editor starts; empty if none.
    std::string playKeysFile;
    // -e names, -p names, in the order given.
    std::vector<std::string> startProcedureNames;
    std::vector<std::string> pluginFileNames;
    // The Escape delay in tenths of a second (1..255); start-up sets it from
    // NCURSESDELAY. Values outside the range are clamped when used.
    int escapeDelay = 1;
    // -R: every file opens read-only (togglereadonly lifts it per editor).
    bool readOnly = false;
    // The terminal sends UTF-8 (the locale's character set is UTF-8): bytes
    // of 128 and above are the bytes of typed characters, not Meta keys.
    bool utf8Keys = false;
    // -B sets, -C clears: draw without colours.
    bool blackAndWhite = false;
    // -k or a program name ending in "keyconfig": index of the argument naming
    // the file to append bindings to; 0 when the key-configuration mode is off.
    int keyConfigIndex = 0;
    // Index of the next command-line file argument to open.
    int nextFileArgument = 1;
    // The program's arguments, kept for opening files one at a time.
    int programArgc = 0;
    char** programArgv = nullptr;
};

extern Settings settings;
