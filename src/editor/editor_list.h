// The open editors. Several are shown at once, stacked from top to bottom in
// horizontal bands below the menu bar; the others are hidden. Exactly one,
// `current`, has control: it reads keys and runs procedures.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FileEditor;

struct EditorList {
    std::vector<std::unique_ptr<FileEditor>> editors; // owned, in window order
    int count = 0;          // == editors.size()
    int current = -1;       // index of the editor with control; -1 before the first
    int firstShown = 0;     // editors firstShown .. endShown-1 are visible
    int endShown = 0;
    bool redrawAll = false; // every shown window must be made again and drawn
    int reservedLines = 0;  // screen lines above the editors (1 while the menu bar shows)
    // Editors closed by one of their own procedures wait here until the main
    // loop destroys them, after the running editor has returned.
    std::vector<std::unique_ptr<FileEditor>> closedEditors;
    int untitledCounter = 1;  // the number of the next untitled buffer
    // Command-line files that could not be opened before the first editor
    // had control, each "name: reason", until reportrefusedfiles shows them.
    std::vector<std::string> refusedFiles;
};

extern EditorList editorList;

// editors[current], or null before the first editor is opened.
FileEditor* currentEditor();

// Opens name (a file or device) as a new current editor, or makes the editor
// that already shows it current. Returns null on failure, leaving the reason
// in the pending message. A directory, fifo or socket is refused before it is
// opened: reading a fifo could wait for ever.
FileEditor* openEditor(const std::string& name);
// Opens the next command-line file argument that can be opened; null when
// none is left. Each one that cannot be opened is reported: kept in
// refusedFiles before the first editor has control, afterwards left in the
// pending message.
FileEditor* openNextArgument();
// Opens a new untitled editor on the zero file; null on failure.
FileEditor* newUntitled();
// openEditor, then brings the editor into the shown range and refreshes it.
FileEditor* openAndShow(const std::string& name);
// openAndShow for an editor that refuses every change until its
// togglereadonly runs (devices chosen from the disk list). A file that is
// already open keeps the mode it has. Null on failure, as openEditor.
FileEditor* openReadOnly(const std::string& name);
// Takes editor out of the list without destroying it; returns its ownership
// (null when it was not in the list).
std::unique_ptr<FileEditor> removeEditor(FileEditor* editor);
// Moves the current editor's entry into the shown range. Returns 0, or -1
// when it was already shown (nothing changes).
int showCurrent();
// Computes the shown range and makes one window per shown editor. Returns 0,
// or -1 when the screen is too small or a window cannot be made.
int layoutWindows();
// Clamps the shown range, marks every shown window as changed and refreshes it.
void refreshAllWindows();
// Destroys every editor of closedEditors, last first.
void destroyClosedEditors();
