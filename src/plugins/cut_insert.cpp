// Cutting and inserting, the only procedures that move data inside the
// file: the bytes after the place move down or up with one write, and the
// length changes, each step recorded for undo.
#include <new>
#include <vector>

#include "editor/copy_buffer.h"
#include "editor/file_editor.h"

namespace {

// Room for count bytes; false after the message when there is none.
bool allocate(FileEditor& e, std::vector<unsigned char>& buffer, int64_t count) {
    try {
        buffer.resize(static_cast<size_t>(count));
        return true;
    } catch (const std::bad_alloc&) {
        e.messagef("Can't allocate enough memory (%lld)", static_cast<long long>(count));
        return false;
    }
}

} // namespace

int FileEditor::cutselect() {
    int64_t s = 0;
    const int64_t n = selection.active() ? selectionrange(s) : 0;
    if (n <= 0) {
        bell();
        message("No selection");
        return -1;
    }
    if (copyselect() < 0)
        return -1;
    const int64_t tail = mem.filesize - (s + n);
    std::vector<unsigned char> rest;
    if (!allocate(*this, rest, tail))
        return -1;
    if (tail > 0) {
        const int64_t got = getwithflush(s + n, tail, rest.data());
        if (got != tail) {
            messagef("Error: getmem got only : %lld bytes asked%lld", static_cast<long long>(got == NOTFOUND ? 0 : got),
                     static_cast<long long>(tail));
            return -1;
        }
        if (putwithundo(s, rest.data(), tail) != tail)
            return -1;
    }
    setselect();
    truncatewithundo(s + tail);
    if (mem.filesize > 0)
        moveto(s < mem.filesize ? s : mem.filesize - 1);
    else
        setposition(0);  // nothing left to stand on: the cursor waits at the start
    loadscreen();
    screenvalid = false;
    messagef("Cut %lld bytes", static_cast<long long>(n));
    return 0;
}

int FileEditor::insertpast() {
    const int64_t m = copybuffer.copylength;
    if (m <= 0) {
        bell();
        message("No copy buffer");
        return -1;
    }
    const int64_t p = cursoritemoffset();
    const int64_t F = mem.filesize;
    std::vector<unsigned char> rest;
    if (!allocate(*this, rest, F - p))
        return -1;
    if (extendby(m) < 0)
        return -1;
    const int64_t got = getwithflush(p, F - p, rest.data());
    if (got != F - p) {
        messagef("getmem returned %lld instead of %lld", static_cast<long long>(got == NOTFOUND ? 0 : got),
                 static_cast<long long>(F - p));
        return -1;
    }
    int64_t put = putwithundo(p + m, rest.data(), F - p);
    if (put != F - p) {
        messagef("putmem returned %lld instead of %lld", static_cast<long long>(put == NOTFOUND ? 0 : put),
                 static_cast<long long>(F - p));
        return -1;
    }
    put = putwithundo(p, copybuffer.bytes.data(), m);
    if (put != m) {
        messagef("putmem returned %lld instead of %lld", static_cast<long long>(put == NOTFOUND ? 0 : put),
                 static_cast<long long>(m));
        return -1;
    }
    loadscreen();
    screenvalid = false;
    messagef("Inserted %lld bytes", static_cast<long long>(m));
    return 0;
}
