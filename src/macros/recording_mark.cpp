/*
 * Passes the column held in the shared recorder to the menu bar; off does nothing while none is
 * held.
 */
#include "macros/recording_mark.h"

#include "macros/streams/recorder.h"
#include "menus/menu_bar.h"
#include "menus/table/menu_table.h"

void showRecordingMark(bool on) {
    if (!on && recorder.recordmarkcol < 0)
        return;
    const int column = recorder.recordmarkcol < 0 ? barStatusAppend : recorder.recordmarkcol;
    recorder.recordmarkcol = writeBarStatus(on ? "*" : " ", 1, column);
}
