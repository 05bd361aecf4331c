// The procedures that belong to the dispatch itself.
#include <curses.h>

#include "core/editor_list.h"
#include "core/procedure_lists.h"
#include "editor/file_editor.h"

int FileEditor::nop() { return 0; }

int FileEditor::tocommand() {
    commandmode = true;
    return 0;
}

int FileEditor::fromcommand() {
    commandmode = false;
    return 0;
}

int FileEditor::switchcommand() {
    commandmode = !commandmode;
    return 0;
}

// needlayout is set with the flag because showing or hiding the message line changes the layout.
int FileEditor::switchmessage() {
    nomessageline = !nomessageline;
    needlayout = true;
    return 0;
}

// The first call finds no list and only creates an empty one; a later call runs what the list then
// holds on this editor. The result of runList is not passed on.
int FileEditor::executeinitproc() {
    if (!openProcedures)
        openProcedures = std::make_unique<ProcedureList>();
    else
        runList(*openProcedures, this);
    return 0;
}

int FileEditor::opendynlib() {
    beep();
    message("zubshould be compiled without NODL defined");
    return -1;
}

int FileEditor::announcehelp() {
    message("Press F1 in menu and dialogs to get help");
    return 0;
}

int FileEditor::quit() { return quitAll(); }

// Turns a true result of newUntitled into 0 and a false one into -1.
int FileEditor::emptyfile() { return newUntitled() ? 0 : -1; }
