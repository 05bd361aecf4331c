// Small stand-ins that the file and window procedures use while the view,
// the message-line questions and the file selection dialog are still being
// built: a one-key question, a line read on the message line, the file name
// question and drawing the cursors. Each keeps to the rules of the operation
// it stands for (results, keys, messages), so that its callers behave the
// same once the real operation takes its place.
#pragma once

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

// Draws e's cursor in every column when e is current, or the passive look of
// an editor without control otherwise.
void drawCursorAll(FileEditor& e);

} // namespace standin
