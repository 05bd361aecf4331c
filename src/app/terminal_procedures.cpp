// The procedures of terminal and process control.
#include <unistd.h>

#include "core/pending_message.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "terminal/terminal.h"

// A shell, or a stop through job control. Returns 0, or 255 when no shell
// could be found (the user is told to set SHELL).
int FileEditor::suspend() {
    int result = suspendProgram();
    screenChanged();
    if (result == 255)
        setPendingMessage("Set the SHELL environmental variable to the program you want so start");
    return result;
}

// Letting the user resize a console window: there is no console here.
int FileEditor::consoleresize() { return 0; }

// Names the terminal after the program, the terminal device and this file.
int FileEditor::titleset() {
    registerTitleReset();
    const char* tty = isatty(STDOUT_FILENO) ? ttyname(STDOUT_FILENO) : nullptr;
    setTitle(titleText(runsAsAdministrator(), tty, filename).c_str());
    return 0;
}
