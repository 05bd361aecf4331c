// The controls of xterm-like terminals the XTerm menu offers: each writes
// one sequence to the terminal and succeeds whether or not the terminal
// understands it.
#include "editor/file_editor.h"
#include "plugins/terminal_output.h"

namespace {

int send(const char* sequence) {
    sendToTerminal(sequence);
    return 0;
}

} // namespace

int FileEditor::tofont1() { return send("\033]50;#1\a"); }
int FileEditor::tofont2() { return send("\033]50;#2\a"); }
int FileEditor::tofont3() { return send("\033]50;#3\a"); }
int FileEditor::tofont4() { return send("\033]50;#4\a"); }
int FileEditor::tofont5() { return send("\033]50;#5\a"); }
int FileEditor::tofont6() { return send("\033]50;#6\a"); }
int FileEditor::tonormal() { return send("\033]50;#\a"); }
int FileEditor::tolarger() { return send("\033]50;#+\a"); }
int FileEditor::tosmaller() { return send("\033]50;#-\a"); }
int FileEditor::toreverse() { return send("\033[?5t"); }
int FileEditor::toscrollbar() { return send("\033[?30t"); }
