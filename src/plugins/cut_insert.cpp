// Cutting and inserting, the only procedures that move data inside the
// file: the bytes after the place move down or up, and the length changes,
// each step one change for undo (a cut two: the move and the shortening; an
// insert three: the lengthening, the move and the inserted bytes).
#include <algorithm>
#include <vector>

#include "editor/copy_buffer.h"
#include "editor/file_editor.h"

namespace {

// Moves the count bytes at from to to inside the file, a piece at a time
// (so no copy of the whole tail is held), as one change undo takes back.
// Pieces go in the order that never overwrites bytes still to be moved.
// False after reporting when the bytes cannot be read or stored.
bool movewithundo(FileEditor& e, int64_t from, int64_t to, int64_t count) {
    if (count <= 0)
        return true;
    if (!e.flushscreen())
        return false;
    e.saveundoblock(to, count);
    e.dropredo();
    // Whatever happens below, the file is no longer as saved.
    ++e.modified;
    e.needreload = true;
    constexpr int64_t piece = 1 << 20;
    std::vector<unsigned char> bytes(static_cast<size_t>(std::min(piece, count)));
    const bool down = to < from;
    for (int64_t done = 0; done < count;) {
        const int64_t n = std::min(piece, count - done);
        const int64_t at = down ? done : count - done - n;
        const int64_t got = e.mem.getmem(from + at, n, bytes.data());
        if (got != n) {
            e.messagef("Error: getmem got only : %lld bytes asked%lld", static_cast<long long>(got == NOTFOUND ? 0 : got),
                       static_cast<long long>(n));
            return false;
        }
        const int64_t put = e.mem.putmem(to + at, n, bytes.data());
        if (put != n) {
            e.messagef("putmem returned %lld instead of %lld", static_cast<long long>(put == NOTFOUND ? 0 : put),
                       static_cast<long long>(n));
            return false;
        }
        done += n;
    }
    return true;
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
    if (!movewithundo(*this, s + n, s, tail))
        return -1;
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
    if (extendby(m) < 0)
        return -1;
    if (!movewithundo(*this, p, p + m, F - p))
        return -1;
    const int64_t put = putwithundo(p, copybuffer.bytes.data(), m);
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
