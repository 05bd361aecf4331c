// The key-configuration mode (-k FILE, or a program name ending in
// "keyconfig"): asks the user to press each named key and appends a keys
// line for every sequence zub does not know yet to the configuration file,
// under a CONTEXT TERM line for the current terminal type, so the next start
// reads them.
#pragma once

#include <string>
#include <vector>

// Runs the mode on the screen in use, appending to file (null: the personal
// configuration file, made from the global one when missing). Ends the
// screen. Returns 0, or -1 after an error reported on the error stream (the
// program's exit status).
int runKeyConfiguration(const char* file);

// One key the mode asks for: the label shown ("F2", "S-F4", "home") and what
// a keys line binds it to (a procedure or a key name).
struct KeyConfigEntry {
    const char* label;
    const char* name;
};
// The keys asked for, in order: the fourteen key names but "nothing", then
// the keys the menus show for their items, less plain Control and Alt letters
// (C-x, M-x), which need no configuration.
std::vector<KeyConfigEntry> keyConfigEntries();

// The text a run appends for one key: "keys 27 91 49 59 50 83 = endfile #S-F4\n".
std::string keysLine(const unsigned char* keys, int n, const KeyConfigEntry& entry);
// The lines before the first keys line (empty without TERM) and after the last.
std::string termContextHeader(const char* term);
inline constexpr char generalContextFooter[] = "CONTEXT TERM\n#general context\n";
