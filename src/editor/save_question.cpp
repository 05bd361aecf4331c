// Saving typed changes: dosave asks, then saveinplace (save_targets.cpp)
// writes the changed blocks back into the file itself. A new buffer has no
// file of its own and goes through save as.
#include <string>

#include "editor/file_editor.h"
#include "store/platform.h"
#include "ui/keyboard.h"

int FileEditor::dosave() {
    if (refusechange())
        return -1;
    if (mem.untitled())
        return saveas();
    // Nothing to ask about when the changes cannot all be written.
    if (!flushforsave())
        return 1;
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
        discardTypeahead();
        bell();
    }
}
