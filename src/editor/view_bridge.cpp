// The stand-ins for the view's operations used by typing and undo.
#include "editor/view_bridge.h"

#include <curses.h>

#include <cstdio>
#include <cstring>

#include "core/keys.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace viewbridge {

void reloadscreen(FileEditor& e) {
    e.needreload = false;
    const int64_t size = static_cast<int64_t>(e.screenbuf.size());
    int64_t got = size > 0 ? e.mem.getmem(e.screenstart, size, e.screenbuf.data()) : 0;
    // NOTFOUND is a marker, not a length, so it becomes 0 and the screen shows no data.
    e.screenlen = got == NOTFOUND ? 0 : static_cast<int>(got);
}

int jumpto(FileEditor& e, int64_t a) {
    if (a < 0 || a >= e.mem.filesize) {
        e.bell();
        return -1;
    }
    ScreenPart* c = e.activecolumn();
    const int64_t s = c && c->filebytes > 0 ? c->filebytes : 1;
    const int64_t phase = ((e.screenstart % s) + s) % s;
    // Items start at phase, phase + s and so on: with screenstart 10 and s 4 the phase is 2, and a
    // = 13 gives item 10. Adding s before the second modulo keeps the remainder positive when a
    // lies before phase.
    int64_t item = a - (((a - phase) % s) + s) % s;  // the item holding a, old grid
    // Offsets before the first whole item have no item start in the file: with phase 2, a = 1
    // gives -2, so a itself is used.
    if (item < 0) item = a;
    const int64_t screen = static_cast<int64_t>(e.screenbuf.size());
    if (item >= e.screenstart && item < e.screenstart + screen) {
        e.cursoroffset = item - e.screenstart;
        return 0;
    }
    // Must come before screenstart moves, since the flush writes the screen copy back at
    // screenstart.
    e.flushscreen();
    int64_t k = screen > 0 ? (item % e.mem.blocksize) % screen : 0;
    // Rounding k down to whole items keeps the new screenstart on the old grid.
    k -= k % s;
    e.screenstart = item - k;
    e.cursoroffset = k;
    reloadscreen(e);
    e.screenvalid = false;
    return 0;
}

void refreshoffsetwidth(FileEditor& e) {
    const int base = e.offsetbase;
    const int b = base == 0 ? 10 : base;
    // The margin widens the column early: 70000 bytes in base 10 count as 100010, giving six
    // digits.
    uint64_t v = static_cast<uint64_t>(e.mem.filesize) + static_cast<uint64_t>(b) + 30000u;
    int digits = 0;
    do {
        v /= static_cast<uint64_t>(b);
        ++digits;
    } while (v);
    const char letter = b == 8 ? 'o' : b == 16 ? 'x' : 'u';
    if (digits != e.offsetwidth) e.needlayout = true;
    e.offsetwidth = digits;
    // At most 22 octal digits: "%022llo" fits the 12 characters.
    char format[32];
    const int n = std::snprintf(format, sizeof format, "%%0%dll%c", digits, letter);
    // The extra byte is the terminating null.
    std::memcpy(e.offsetformat, format, static_cast<size_t>(n) + 1);
}

int askkey(FileEditor& e, const char* question) {
    e.message(question);
    return e.win ? readKey(e.win) : -1;
}

} // namespace viewbridge
