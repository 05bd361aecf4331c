// Every change of the data goes through these writers: they record the bytes
// being replaced in the undo ring, then write the new ones, either into the
// screen copy (typing) or straight into mem (paste, replace, cut, extend).
#include <algorithm>
#include <cstring>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

// Whether some of column c lies in the visible part of the line.
bool reachesview(const FileEditor& e, const ScreenPart& c) {
    if (c.left >= e.viewwidth + e.hscroll)
        return false;
    const int64_t items = c.filebytes > 0 ? e.bytesperline / c.filebytes : 0;
    const int64_t right = c.left + items * (c.apart + c.width) + c.spaceafter - c.apart;
    return right >= e.hscroll;
}

// Whether [offset, offset + count) overlaps the bytes on the screen.
bool onscreen(const FileEditor& e, int64_t offset, int64_t count) {
    return offset < e.screenstart + static_cast<int64_t>(e.screenbuf.size()) &&
           offset + count > e.screenstart;
}

} // namespace

void FileEditor::writescreen(int64_t o, const unsigned char* bytes, int n) {
    if (n <= 0 || o < 0 || o + n > static_cast<int64_t>(screenbuf.size()) || refusechange())
        return;
    // Bytes the screen copy does not hold (none could be read there) would
    // never reach mem.
    if (o >= screenlen) {
        bell();
        messagef("Change not stored: %s", unstoredreason().c_str());
        return;
    }
    ScreenPart* active = activecolumn();
    const int p = active ? active->pos : 0;
    // Rewriting the item just typed into, further along, adds nothing new to
    // the record: its old bytes are there already.
    const UndoRing::Record* last = undos.lastdata();
    const bool sameitem = last && screenstart + o + n == last->position + last->length && undolastpos < p;
    if (sameitem)
        dropredo();  // a change all the same: nothing undone can come back
    else
        saveundo(screenstart + o, screenbuf.data() + o, n);
    undolastpos = p;
    bufchanged = true;
    std::memcpy(screenbuf.data() + o, bytes, static_cast<size_t>(n));
    changedbytes.written(shownbytes(), o, n);
    if (needlayout || !win)
        return;
    for (auto& c : parts)
        if (reachesview(*this, *c))
            c->drawrange(o, n);
}

int64_t FileEditor::putwithundo(int64_t offset, const unsigned char* bytes, int64_t count) {
    if (refusechange())
        return NOTFOUND;
    // A change the screen copy still holds would be lost when it is read
    // again below: nothing more is written until it is in mem.
    if (!flushscreen())
        return NOTFOUND;
    saveundoblock(offset, count);
    dropredo();
    const int64_t put = mem.putmem(offset, count, bytes);
    if (put == NOTFOUND) {
        messagef("Change not stored: %s", unstoredreason().c_str());
        return NOTFOUND;
    }
    ++modified;
    // The screen copy no longer matches mem there: typing into the stale copy
    // would write the old bytes back.
    if (onscreen(*this, offset, count))
        needreload = true;
    return put;
}

int64_t FileEditor::putwithundo(int64_t offset, const unsigned char* bytes, int64_t count,
                                bool showchange) {
    const int64_t put = putwithundo(offset, bytes, count);
    if (showchange && needreload) {
        loadscreen();
        screenvalid = false;
    }
    return put;
}

int FileEditor::truncatewithundo(int64_t offset) {
    if (offset < 0 || offset > mem.filesize || refusechange())
        return -1;
    flushscreen();
    const int64_t cut = mem.filesize - offset;
    if (cut > 0 && lengthchangefits(cut))
        saveundoblock(offset, cut);
    // Unrecorded or not, the records beyond this change no longer apply.
    dropredo();
    mem.truncateto(offset);
    ++modified;
    updateoffsetwidth();
    if (!needlayout) {
        loadscreen();
        screenvalid = false;
    }
    return 0;
}

int64_t FileEditor::pasteatcursor(const unsigned char* bytes, int64_t count) {
    if (refusechange())
        return -1;
    const int64_t start = cursoritemoffset();
    const int64_t n = std::min(count, mem.filesize - start);
    if (n <= 0 || start < 0) {
        bell();
        return -1;
    }
    if (putwithundo(start, bytes, n, true) != n) {
        bell();
        return -1;
    }
    moveto(start + n - 1);
    return n;
}
