// Small stand-ins that the file and window procedures use while the view
// and its message-line questions are still being built: a one-key question
// and drawing the cursors. Each keeps to the rules of the operation it
// stands for (results, keys), so that its callers behave the same once the
// real operation takes its place.
#pragma once

class FileEditor;

namespace standin {

// Shows the formatted question on e's message line and returns the next key
// (the cursor shown while waiting). A redraw key (Ctrl-L or a resize) sets
// the screen up again and asks again. A lone Escape reads as 27 and then
// 254; -1 when no key can be read.
int askKey(FileEditor& e, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Draws e's cursor in every column when e is current, or the passive look of
// an editor without control otherwise.
void drawCursorAll(FileEditor& e);

} // namespace standin
