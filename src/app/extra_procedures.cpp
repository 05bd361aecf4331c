// The procedures beyond the built-in table and their help texts.
#include "app/extra_procedures.h"

#include <cstring>

#include "core/procedures.h"
#include "editor/file_editor.h"
#include "help/help.h"

namespace {

struct ExtraProcedure {
    const char* name;
    ProcedurePtr proc;
    const char* help;  // title line, then the text
};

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
};

}  // namespace

void registerExtraProcedures() {
    for (const ExtraProcedure& e : extras) {
        addDynamicProcedure(e.name, e.proc);
        addHelp(e.help, static_cast<int>(std::strlen(e.help)), e.proc);
    }
}
