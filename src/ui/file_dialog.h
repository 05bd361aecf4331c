// The file selection dialog: the files and the directories of the current
// directory that match a pattern, the details of the entry under the cursor
// and a name field. Walking into directories changes the process's current
// directory (also when the dialog is then cancelled); the answer is a name
// relative to it, which callers make absolute.
#pragma once

// Shows the dialog titled title, starting from startPath (a directory, a
// pattern, or a path ending in one). Returns the chosen name (valid until
// the next call), null when cancelled (also when no window can be made),
// or startPath itself after a resize or Ctrl-L.
const char* selectFile(const char* title, const char* startPath);
