// The editor's search procedures outside the dialog: searching from a start
// offset with its messages, the next search (F3), the jump to where the last
// search stopped, and putting the cursor on a hit.
#include <algorithm>
#include <climits>

#include "editor/file_editor.h"
#include "search/engines/search_flags.h"
#include "search/search_messages.h"

// Without an active column an item counts as one byte. The message callback captures this, so the
// context must not outlive the editor.
SearchContext FileEditor::searchcontext() {
    const ScreenPart* c = activecolumn();
    return SearchContext{mem, searchstate, c ? c->filebytes : 1, screenstart, searchstate.searchtext,
                         [this](const char* text) { message(text); }};
}

// With the cursor at 100, a forward search starts at 101, a forward replace at 100 so that a hit
// under the cursor counts, and a backward one at 99 either way. Backward from offset 0 gives -1.
int64_t FileEditor::searchstartoffset(bool replacing) const {
    const int64_t cursor = screenstart + cursoroffset;
    if (mem.searchflags & SEARCH_FORWARD)
        return searchstate.edgefile ? 0 : cursor + (replacing ? 0 : 1);
    return searchstate.edgefile ? mem.filesize - 1 : cursor - 1;
}

// A length of zero or less repeats the stored search and leaves part and start unused; with
// nothing stored it returns NOTFOUND without a message.
int64_t FileEditor::searchfrom(ScreenPart* part, int64_t start, const unsigned char* pattern,
                               int32_t length) {
    if (mem.threadsearching) {
        messagef("Already searching for %.*s", messageRoom(22), searchstate.searchtext.c_str());
        return NOTFOUND;
    }
    flushscreen();
    SearchContext ctx = searchcontext();
    if (length > 0) {
        if (mem.filesize > 40000000)
            messagef("Searching for %.*s (press s to stop)", messageRoom(14), searchstate.searchtext.c_str());
        else
            messagef("Searching for %.*s", messageRoom(14), searchstate.searchtext.c_str());
        return findfirst(ctx, *part, start, pattern, length);
    }
    if (!mem.searchdata)
        return NOTFOUND;
    messagef("Next search for %.*s", messageRoom(16), searchstate.searchtext.c_str());
    return findnext(ctx);
}

int64_t FileEditor::searchbytes(const unsigned char* pattern, int32_t length) {
    ScreenPart* c = activecolumn();
    if (!c)
        return NOTFOUND;
    // Set before searchfrom, whose messages print this text; a negative length becomes an empty
    // text.
    searchstate.searchtext.assign(reinterpret_cast<const char*>(pattern), size_t(std::max(length, 0)));
    return searchfrom(c, searchstartoffset(false), pattern, length);
}

// The cursor goes searchrecordoffset bytes before the hit: with 16, hit 100 lands on 84, while hit
// 10 would give -6 and so rings the bell and lands on 0.
void FileEditor::showhit(int64_t h) {
    int64_t d = h - searchstate.searchrecordoffset;
    if (d < 0) {
        d = 0;
        bell();
    }
    movetoplain(d);
    alignto(d);
    loadscreen();
    screenvalid = false;
    messagef("Found %.*s", messageRoom(6), searchstate.searchtext.c_str());
}

// Returns the hit itself, not the shifted cursor position, because replaceloop writes at this
// offset.
int64_t FileEditor::nexthit() {
    if (mem.threadsearching) {
        messagef("Already searching for %.*s", messageRoom(22), searchstate.searchtext.c_str());
        return NOTFOUND;
    }
    flushscreen();
    if (!mem.searchdata) {
        message("No previous search");
        return NOTFOUND;
    }
    messagef("Next search for %.*s", messageRoom(16), searchstate.searchtext.c_str());
    SearchContext ctx = searchcontext();
    const int64_t h = findnext(ctx);
    if (h == NOTFOUND) {
        reportNoHit(*this);
        return NOTFOUND;
    }
    showhit(h);
    return h;
}

int FileEditor::nextsearch() {
    const int64_t h = nexthit();
    // Offsets past INT_MAX are capped, so a far hit cannot turn negative and look like the -1 of a
    // failure.
    return h == NOTFOUND ? -1 : int(std::min<int64_t>(h, INT_MAX));
}

int FileEditor::gotolastsearchpos() {
    // The hit list moves the search position as it goes.
    if (mem.threadsearching) {
        messagef("Already searching for %.*s", messageRoom(22), searchstate.searchtext.c_str());
        return -1;
    }
    return moveto(mem.searchpos);
}
