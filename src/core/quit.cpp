#include <curses.h>

#include <cstdio>

#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/signals.h"
#include "editor/file_editor.h"

// Asks every editor, last first, whether it may close; ends the program when
// all agree. Returns -1 ("Cancelled!") when one refuses.
int quitAll() {
    {
        InterruptHold hold;
        for (int i = editorList.count - 1; i >= 0; i--) {
            FileEditor* e = editorList.editors[i].get();
            if (!e->askleave()) {
                editorList.current = i;
                editorList.redrawAll = true;
                e->message("Cancelled!");
                return -1;
            }
        }
    }
    if (!recordingMaySave()) {
        currentEditor()->message("Cancelled!");
        return -1;
    }
    interruptHold++;
    while (!editorList.editors.empty())
        editorList.editors.pop_back();
    editorList.count = 0;
    if (!isendwin()) {
        curs_set(1);
        endwin();
    }
    putchar('\n');
    exit(0);
}
