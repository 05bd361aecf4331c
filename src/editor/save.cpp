// Saving typed changes: dosave asks and saveinplace writes the changed blocks
// back into the file itself.
#include <curses.h>

#include <string>

#include "core/interrupt_hold.h"
#include "editor/file_editor.h"
#include "store/platform.h"

namespace {

// A new buffer has no file of its own; it is saved through save as, which
// needs the file dialog. Until then it is refused, never written into the
// shared zero file behind it.
int refuseuntitled(FileEditor& e) {
    e.bell();
    e.messagef("Can't save %s", e.filename.c_str());
    return 1;
}

} // namespace

int FileEditor::saveinplace() {
    flushscreen();
    if (mem.untitled())
        return refuseuntitled(*this);
    int result;
    {
        InterruptHold hold;
        result = mem.savechanges();
    }
    if (result == 0) {
        messagef("Saved %s", filename.c_str());
        modified = 0;
        return 0;
    }
    std::string text = result == 1234 && mem.errorstate != 0 ? platform::errorText(mem.errorstate) : "";
    if (!text.empty())
        message(text.c_str());
    else
        messagef("Can't save %s", filename.c_str());
    return 1;
}

int FileEditor::dosave() {
    if (mem.untitled())
        return refuseuntitled(*this);
    flushscreen();
    if (modified == 0) {
        message("Nothing to save");
        return 1;
    }
    for (;;) {
        const int other = mem.changedbyother();
        char question[400];
        if (other >= 1)
            snprintf(question, sizeof question,
                     "Error:: %s changed by other process. Add modified screens (%d boundaries)????? (n/y)",
                     filename.c_str(), static_cast<int>(mem.blocksize));
        else if (other == 0)
            snprintf(question, sizeof question, "Do you really want to save changes? (y/n)");
        else
            snprintf(question, sizeof question, "Original could be changed by other process. Save changes? (y/n)");
        const int key = ask("%s", question);
        if (key == 'y' || key == 'Y')
            return saveinplace();
        // A read error (no terminal any more) is taken as no: asking again
        // could never end.
        if (key == 'n' || key == 'N' || key < 0) {
            message("Not saved");
            return 0;
        }
        flushinp();
        bell();
    }
}
