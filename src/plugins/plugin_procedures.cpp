/*
 * Ties procedure names to FileEditor member functions in one constant table and enters them in the
 * program's registries. The first call of registerPluginProcedures walks the table in order,
 * giving each row's name and function to addDynamicProcedure and, where the row has a help text,
 * that text to addHelp. Help is filed under the function pointer and not the name, so both calls
 * must get the same proc. Later calls return at once. A new procedure needs only a row here and
 * its member function.
 */
#include "plugins/plugin_procedures.h"

#include <cstring>

#include "core/procedures.h"
#include "editor/file_editor.h"
#include "help/help.h"

namespace {

// A plain aggregate: rows fill it by position, so the order of the fields must match the order in
// the table. The strings are literals, so the pointers stay valid for the whole run.
struct Plugin {
    const char* name;
    ProcedurePtr proc;
    const char* help;  // null: none
};

// Adjacent literals in a row join into one help text, so a line break exists only where \n is
// written. A backslash the user should see is doubled: '\\x41' shows the four characters \x41,
// while a single backslash would put the letter A in the text. Rows with nullptr are still
// registered by name and just have no help.
const Plugin plugins[] = {
    {"compare", &FileEditor::compare,
     "Compares last made selection with current file at current cursor\n"
     "position for the length of that selection.\n"
     "Zub itself has no limit on selection size, but some Xwindows programs force\n"
     "such limits on others. See the help of makeselection.\n\nplugin searchclip"},
    {"searchclip", &FileEditor::searchclip,
     "Searches in current file for the content of zub's copy buffer.\n"
     "It takes over the search settings (direction, case sensitivity, regex or not,\n"
     "on boundaries or not, from current position or from edge of file) of Alt-m,s.\n"
     "Currently it repeatedly searches for the first block of the copy buffer\n"
     "and then compares it with the whole copy buffer.\n\nplugin searchclip"},
    {"datatypeinfo", &FileEditor::datatypeinfo, "Gives information on active datatype.\n\nplugin datatypeinfo"},
    {"cutselect", &FileEditor::cutselect,
     "Standard cut: selection is put in copy buffer, file after selection\n"
     "is moved to begin selection and rest file is truncated\n\nplugin cut"},
    {"insertpast", &FileEditor::insertpast,
     "Standard past: file is extended and content after current file\n"
     "position moved so that copy buffer content can be inserted\n\nplugin cut"},
    {"undoall", &FileEditor::undoall, "undoall\n\nRepeatedly calls undo (Alt-e,u)\n\nplugin ../examples/undoall"},
    {"redoall", &FileEditor::redoall, "redoall\n\nRepeatedly calls redo (Alt-e,r)\n\nplugin ../examples/undoall"},
    {"filetype", &FileEditor::filetype,
     "Uses the unix program file to guess the filetype of the data starting at\n"
     "the current cursor position. It can be used when the cursor is on the\n"
     "first byte of a file or when searching for files inside a harddrive device.\n\nplugin ../examples/file"},
    {"xtermmenu", &FileEditor::xtermmenu,
     "Adds xterm menu.\nYou can remove the scrollbar, reverse video and if you don't have\n"
     "a buggy xterm you can change fonts.\n\nplugin rxvt"},
    {"tofont1", &FileEditor::tofont1, nullptr},
    {"tofont2", &FileEditor::tofont2, nullptr},
    {"tofont3", &FileEditor::tofont3, nullptr},
    {"tofont4", &FileEditor::tofont4, nullptr},
    {"tofont5", &FileEditor::tofont5, nullptr},
    {"tofont6", &FileEditor::tofont6, nullptr},
    {"tonormal", &FileEditor::tonormal, nullptr},
    {"tolarger", &FileEditor::tolarger, nullptr},
    {"tosmaller", &FileEditor::tosmaller, nullptr},
    {"toreverse", &FileEditor::toreverse, nullptr},
    {"toscrollbar", &FileEditor::toscrollbar, nullptr},
    {"copyascode", &FileEditor::copyascode,
     "Copy as text (Alt-t,t)\n"
     "Puts the bytes of the selection on the clipboard as text for a program's\n"
     "source, in the form chosen in the dialog:\n"
     "  C array       unsigned char selection[] = { 0x41, ... };\n"
     "                unsigned int selection_len = N;  (12 bytes a line)\n"
     "  Python bytes  selection = ( b'\\x41...' lines of 16 bytes )\n"
     "  Base64        lines of 76 characters\n"
     "  Hex text      pairs separated by blanks, 16 a line\n"
     "The bytes are taken as they are, whatever the columns show. Without a\n"
     "clipboard program the text goes to the terminal (OSC 52), as with\n"
     "toclipboard. pastefromtext reads hex and Base64 back.\n"},
    {"pastefromtext", &FileEditor::pastefromtext,
     "Paste from text (Alt-t,f)\n"
     "Reads the clipboard's text as bytes and writes them over the bytes at the\n"
     "cursor, as one change undo takes back; the file does not grow. The text\n"
     "is taken as hex when it is pairs of hex digits (\"de ad\", \"0xde 0xad\",\n"
     "\"\\xde\\xad\", \"DEAD\"), blanks and line ends between them ignored, and\n"
     "else as Base64. Text that is neither changes nothing. Refused in\n"
     "read-only mode.\n"},
};

} // namespace

void registerPluginProcedures() {
    static bool done = false;
    if (done)
        return;
    // Set before the loop, so a call made while the table is being walked would not start it
    // again.
    done = true;
    for (const Plugin& p : plugins) {
        addDynamicProcedure(p.name, p.proc);
        // The null test must come first, as strlen needs a real string. The length leaves out the
        // closing zero and counts each \n as one: the datatypeinfo text gives 37 + 2 + 19 = 58.
        if (p.help)
            addHelp(p.help, static_cast<int>(std::strlen(p.help)), p.proc);
    }
}
