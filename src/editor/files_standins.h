// Small stand-ins that the file and window procedures use while the view,
// the message-line questions and the dialog widgets are still being built:
// a one-key question, a line read on the message line, the file name
// question, a list to choose from, writing the screen copy back, drawing the
// cursors and the offsets width. Each keeps to the rules of the operation it
// stands for (results, keys, messages), so that its callers behave the same
// once the real operation takes its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileEditor;

namespace standin {

// Shows the formatted question on e's message line and returns the next key
// (the cursor shown while waiting). A redraw key (Ctrl-L or a resize) sets
// the screen up again and asks again. A lone Escape reads as 27 and then
// 254; -1 when no key can be read.
int askKey(FileEditor& e, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Reads a line on e's message line after prompt into answer (size bytes,
// NUL-terminated). answer holds the text to start with; the first printable
// key replaces it, Backspace and Ctrl-U edit it. Enter accepts (0); a lone
// Escape cancels with a bell (-1, answer unchanged).
int askLine(FileEditor& e, const char* prompt, char* answer, int size);

// Asks the current editor's user for a file name: title and ": " on the
// message line (after the pending message, which tells why the last name
// did not do), starting with startPath unless that is the pattern "*".
// Returns the name as typed (valid until the next call), or null when the
// user cancelled or gave an empty name.
const char* askFileName(const char* title, const char* startPath);

// Lets the user choose one of entries in a window of height x width in the
// middle of the screen, starting at current: cursor keys move, printable
// keys type ahead, Enter chooses. Returns the index chosen, INT_MAX when
// cancelled (also when no window can be made), INT_MAX - 1 after a resize.
int pickFromList(const char* title, const std::vector<std::string>& entries, int current,
                 int width, int height);

// Writes the screen copy into the store when it holds edits (modified + 1).
void flushScreen(FileEditor& e);
// Draws e's cursor in every column when e is current, or the passive look of
// an editor without control otherwise.
void drawCursorAll(FileEditor& e);
// Puts the cursor on file offset a, moving the screen by whole rows when a
// is not on it.
void moveCursorTo(FileEditor& e, int64_t a);
// Computes the offsets width and format again after a change of the file's
// length; sets needlayout when the width changed.
void refreshOffsetWidth(FileEditor& e);

} // namespace standin
