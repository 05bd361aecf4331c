// Changing the file's length: lengthening by zero bytes held in memory, the
// decision of the extend dialog, and cutting the file after the cursor.
#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/device_size.h"
#include "editor/editor_list.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "store/file_store.h"

namespace {

// Below this a change of length is always held in memory (memoryrule).
constexpr int64_t alwaysInMemory = 337953;

// The screen copy follows a change of the file's length.
void afterLengthChange(FileEditor& e) {
    e.modified++;
    e.updateoffsetwidth();
    if (!e.needlayout)
        e.needreload = true;
    e.screenvalid = false;
}

// Zeroes the bytes from the old end of the file to the new one: the old
// last block keeps its content up to the old end, every later block is new.
bool lengthen(FileStore& mem, int64_t n) {
    const int64_t old = mem.filesize;
    const int64_t bs = mem.blocksize;
    std::vector<unsigned char> block(static_cast<size_t>(bs), 0);
    const int64_t first = old / bs;
    const int64_t within = old % bs;
    if (within != 0 && mem.getblock(first, block.data()) < within)
        return false;
    std::memset(block.data() + within, 0, static_cast<size_t>(bs - within));
    if (mem.extendto(old + n) != 0)
        return false;
    mem.putblock(first, block.data());
    std::fill(block.begin(), block.end(), 0);
    for (int64_t b = first + 1; b * bs < mem.filesize; b++)
        mem.putblock(b, block.data());
    return true;
}

} // namespace

int FileEditor::extendby(int64_t n) {
    if (refusechange())
        return -1;
    if (n > alwaysInMemory && !memoryrule(n)) {
        message("Too big. Extend multiple times with save between");
        return -1;
    }
    if (n > 0) {
        flushscreen();
        const int64_t oldsize = mem.filesize;
        if (!lengthen(mem, n)) {
            bell();
            messagef("Can't extend %s", filename.c_str());
            return -1;
        }
        saveextend(oldsize);
        afterLengthChange(*this);
    }
    messagef("%s extended with %d bytes", filename.c_str(), static_cast<int>(n));
    return 0;
}

int FileEditor::extendanswer(int64_t number, bool fileMode) {
    const int64_t d = fileMode ? number - mem.filesize : number;
    if (d >= (int64_t(1) << 31)) {
        message("Extend in multiple part with save between");
        return -2;
    }
    if (d >= 0) {
        const int r = extendby(d);
        if (r < 0)
            return -2;
        refreshAllWindows();
        return r;
    }
    bell();
    const int64_t newsize = mem.filesize + d;
    if (newsize < 2) {
        messagef("Filesize %lld?", static_cast<long long>(newsize));
        return -2;
    }
    const int key = ask("%lld is smaller then filesize (%lld). Do you want to truncate file? (y/N): ",
                                    static_cast<long long>(newsize), static_cast<long long>(mem.filesize));
    if (key == 'y' || key == 'Y') {
        moveto(newsize - 1);
        refreshview();
        const int r = truncate();
        if (r >= 0)
            return r;
    }
    fileinfo();
    return -2;
}

int FileEditor::truncate() {
    if (refusechange() || refuseDeviceSizeChange(*this))
        return -1;
    const ScreenPart* active = activecolumn();
    const int64_t s = active ? std::max(active->filebytes, 1) : 1;
    const int64_t after = mem.filesize - (screenstart + cursoroffset) - 1;
    const char* suffix = after > alwaysInMemory && !memoryrule(after) ? " ***no undo***" : "";
    const int key = ask("Delete everything after cursor? (y/N/c)%s", suffix);
    if (key != 'y' && key != 'Y') {
        message("Cancel");
        bell();
        return -1;
    }
    // The file ends after the cursor's item.
    const int64_t end = screenstart + s * (cursoroffset / s + 1);
    if (end >= mem.filesize)
        return 0;
    // The cut bytes are recorded for undo when the memory rule allows.
    return truncatewithundo(end);
}
