// Temporary-directory slots and the zero file.
//
// The slots are tried in order: TMPDIR, TMP, TEMP, three empty slots, /tmp,
// HOME, /tmp. Unique names are always created with mkstemp (O_EXCL), so no
// other process can plant a file or a link under a name zub is about to use.
//
// The zero file is a read-only file holding one NUL byte. Untitled editors
// are opened on it, since empty files are refused. Its names are well known,
// so what lies under one is used only when it is a regular file of the
// user's or root's that others cannot write (core/trusted_file.h), opened
// without waiting; a missing one is made with O_EXCL, never through a link.
#pragma once

#include <string>

inline constexpr int tempDirSlotCount = 9;

// The directory of slot (0-based); empty when the slot is not set.
std::string tempDirOfSlot(int slot);

// Writes the slot's directory, a slash and name into buf (size bytes).
// Returns the length of the directory plus one, or 0 for an empty slot or
// when buf is too small.
int tempDirPath(char* buf, int size, int slot, const char* name);

// Creates a new file with a unique name made from pattern (ending in six X)
// in the first writable temporary directory, and writes its name into buf.
// When fd is given the open descriptor is handed over, else it is closed; the
// file exists either way. Returns the length of the directory part plus one,
// 1 when the name lies in the current directory, -1 on failure.
int makeTempName(char* buf, int size, const char* pattern, int* fd = nullptr);

// True when path can be created (mode 0644) and one byte written to it; the
// file is removed again. Fails when path exists.
bool canCreate(const char* path);

// Ensures path is the zero file, creating it when missing. Reports a file of
// the wrong size or content, or one that is not to be trusted, on stderr.
// Returns true when usable.
bool ensureZeroFile(const std::string& path);

// Chooses the zero file: the installed one, else one in a temporary
// directory, else a private unique one removed at exit.
void chooseZeroFile();
// The path chosen by chooseZeroFile; empty when none could be made.
const std::string& zeroFilePath();
