// checkchanged: whether this editor holds real changes, and whether another
// process changed the file since it was opened or saved.
#include "editor/file_editor.h"

int FileEditor::checkchanged() {
    flushscreen();
    int other, real = 0;
    other = mem.changedbyother();
    if (other <= 0)
        real = mem.realchanges();
    if (other <= 0) {
        if (real == -1) {
            message("Modified: Alt-f,s to save, Alt-e,u to undo changes");
            return 1;
        }
        if (real != 0) {
            message("No modification found. Don't trust it: an error occurred earlier");
            return 1;
        }
        message(other == -1 ? "Unmodified by this process" : "Unmodified");
        modified = 0;
        return 0;
    }
    if (modified != 0) {
        message("File changed by other process. Save(as) will mess up old and new");
        return 2;
    }
    // Nothing of ours to lose: show the file as it is now.
    if (screen().ready()) {
        rewrite();
        refreshview();
    }
    message("File changed by other process.");
    return 2;
}
