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
    {"addxor", &FileEditor::addxor,
     "addxor: combine with a key\n"
     "Asks for a key of 1 to 256 bytes in hexadecimal (\"5a\", \"de ad be ef\")\n"
     "and adds an Xor filter with it to the datatype under the cursor: every\n"
     "byte of an item is shown combined with the key, repeated from the\n"
     "item's first byte, and what you type is combined with the key again\n"
     "before it is stored. For a key repeated over a whole file, give the\n"
     "datatype items of a multiple of the key's length. rmlastfilter takes\n"
     "the filter away; datatype files keep it as Xor with the key.\n"},
};

}  // namespace

void registerExtraProcedures() {
    for (const ExtraProcedure& e : extras) {
        addDynamicProcedure(e.name, e.proc);
        addHelp(e.help, static_cast<int>(std::strlen(e.help)), e.proc);
    }
}
