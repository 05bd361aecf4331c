// The procedures beyond the built-in table and their help texts.
#include "app/extra_procedures.h"

#include <cstring>

#include "core/procedures.h"
#include "editor/file_editor.h"
#include "editor/inspector_procedures.h"
#include "help/help.h"
#include "plugins/plugin_procedures.h"

namespace {

// One row feeds two registrations: name and proc go to the procedure table, help and proc to the
// help index. The same member pointer in both is what ties a procedure to its text.
struct ExtraProcedure {
    const char* name;
    ProcedurePtr proc;
    const char* help;  // title line, then the text
};

// A new row is all the registration a procedure needs, since the loop below walks the whole array.
// The first line of each help text is its title, so it has to end in a newline before the body
// starts. The strings are literals and live until the program ends, whatever the tables keep of
// them.
const ExtraProcedure extras[] = {
    {"backward", &FileEditor::backward,
     "Adds the backward filter.\nThis filter tries to reverse the direction of the last applied "
     "filter.\n\nplugin backward"},
    {"addxor", &FileEditor::addxor,
     "Xor key (Alt-y,x)\n"
     "Asks for a key of 1 to 256 bytes in hexadecimal (\"5a\", \"de ad be ef\")\n"
     "and adds an Xor filter with it to the datatype under the cursor: every\n"
     "byte of an item is shown combined with the key, repeated from the\n"
     "item's first byte, and what you type is combined with the key again\n"
     "before it is stored. For a key repeated over a whole file, give the\n"
     "datatype items of a multiple of the key's length. rmlastfilter takes\n"
     "the filter away; datatype files keep it as Xor with the key.\n"},
    {"togglereadonly", &FileEditor::togglereadonly,
     "Read only (Alt-t,e)\n"
     "In read-only mode the editor refuses every change of the file with the\n"
     "message \"Read only: changes are refused\": typing into a column, the\n"
     "input dialog, paste, replace, undo and redo, extend and truncate, value\n"
     "labels written with Use, and saving. Moving, searching, selecting and\n"
     "copying, marks and the columns and filters work as always. The option\n"
     "-R opens every file read-only, and devices chosen from the disk list\n"
     "open read-only; this procedure switches the mode of the current editor.\n"},
    {"overview", &FileEditor::overview,
     "Overview (Alt-w,o)\n"
     "Shows or hides the overview strip (Alt-o): one column between the\n"
     "offsets and the data with the whole file scaled to the rows of the\n"
     "window, each row telling what its part of the file holds:\n"
     "  ' '  zeros (the holes of a sparse file too)\n"
     "  t    ASCII text\n"
     "  #    bytes that look random: compressed or encrypted data\n"
     "  .    anything else\n"
     "  ?    not looked at yet;  !  could not be read\n"
     "The row of the cursor's part is marked (colour element overviewhere).\n"
     "Large parts are judged from samples spread over them, in the background:\n"
     "the strip fills in while you go on working, and rows whose bytes you\n"
     "change are looked at again. The strip takes one column from the data.\n"
     "overviewjump (Alt-j) goes to the part shown on the cursor's row.\n"},
    {"overviewjump", &FileEditor::overviewjump,
     "Overview jump (Alt-w,j)\n"
     "Goes to the start of the part of the file that the overview strip shows\n"
     "on the row the cursor is on (Alt-j); the cursor stays on its row. Move\n"
     "the cursor up or down to the strip row you want, then press Alt-j.\n"
     "Pressing it again stays there: the cursor's row now shows that part.\n"},
};

}  // namespace

// Goes through the rows in table order and keeps no record of having run, so a second call would
// hand every row over again.
void registerExtraProcedures() {
    for (const ExtraProcedure& e : extras) {
        addDynamicProcedure(e.name, e.proc);
        // The length is given in bytes without the terminating null, and newlines count: the title
        // line "Overview (Alt-w,o)\n" alone contributes 19.
        addHelp(e.help, static_cast<int>(std::strlen(e.help)), e.proc);
    }
}

// The manual page writer calls this after buildHelpIndex, while zubMain calls it before startup
// gets to buildHelpIndex. The help registrations therefore have to work in either order.
void registerDynamicProcedures() {
    registerPluginProcedures();
    registerExtraProcedures();
    registerInspectorProcedures();
}
