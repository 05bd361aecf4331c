// Reading text in the active column's format into the data at the cursor:
// each line fills the items from where the previous line stopped, as far as
// its items parse; the bytes after a short line stay as they are.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "core/signal_state.h"
#include "core/paths.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/shown_text.h"
#include "store/platform.h"
#include "editor/dialog_screen.h"

namespace {

// Reads the whole file at path into text, followed by pad zero bytes
// (parsing may look past the last item). False after reporting.
bool readtextfile(FileEditor& e, const std::string& path, int64_t pad, std::vector<char>& text,
                  int64_t& size) {
    platform::Handle h = platform::openFile(path.c_str(), platform::OpenMode::read);
    if (h == platform::invalidHandle) {
        e.messagef("Can't open %s for reading", path.c_str());
        return false;
    }
    size = platform::fileSize(h);
    bool read = false;
    if (size > 0) {
        try {
            text.assign(static_cast<size_t>(size + pad), '\0');
            read = platform::readAt(h, 0, size, text.data()) == size;
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    platform::closeFile(h);
    if (size == 0)
        e.messagef("%s is empty", path.c_str());
    else if (!read)
        e.messagef("Can't read %s", path.c_str());
    return size > 0 && read;
}

} // namespace

int FileEditor::readshowntext(const char* text, int64_t n) {
    if (refusechange())
        return -1;
    flushscreen();
    ScreenPart& part = *activecolumn();
    const int64_t s = activeitemsize();
    const int w = part.width, g = part.apart;
    int64_t d = cursoritemoffset();
    const int64_t first = d;
    std::vector<unsigned char> line;
    for (int64_t from = 0, next = 0; from < n && d < mem.filesize; from = next) {
        const int64_t length = textline(text, n, from, next);
        // The line's items parse into a copy of the bytes they cover, which
        // then goes into mem (with its undo record) in one write.
        // Each item takes at least one character.
        const int64_t room = std::min((length + 1) * s, mem.filesize - d);
        line.resize(static_cast<size_t>(std::max<int64_t>(room, 0)));
        if (room <= 0 || mem.getmem(d, room, line.data()) != room)
            break;
        int64_t p = 0, k = 0;
        // Whole items only: a part of one before the end stays as it is.
        while (p < length && k + s <= room) {
            int used = static_cast<int>(std::min<int64_t>(w, length - p));
            if (part.parseitem(text + from + p, line.data() + k, used) <= 0)
                break;
            p += used + g;
            k += s;
        }
        if (k > 0) {
            saveundofrommem(d, k);
            mem.putmem(d, k, line.data());
        }
        d += k;
        if (pendingSignal != 0) {
            ++modified;
            screenvalid = false;
            loadscreen();
            message("Insert Shown Interrupted");
            return -1;
        }
    }
    // Nothing parsed: the data and the cursor stay as they were.
    if (d == first)
        return 0;
    ++modified;
    screenvalid = false;
    moveto(d - 1);
    loadscreen();
    return 0;
}

int FileEditor::readshown() {
    if (refusechange())
        return -1;
    flushscreen();
    for (;;) {
        const char* chosen = selectFileRetrying("Insert file in shown datatype", "*");
        refreshAllWindows();
        if (!chosen)
            return -1;
        const std::string path = absolutePath(chosen);
        const ScreenPart& part = *activecolumn();
        std::vector<char> text;
        int64_t size = 0;
        if (!readtextfile(*this, path, int64_t(part.apart) + part.width, text, size))
            continue;
        // An interrupt noted meanwhile is taken up by the key loop.
        if (readshowntext(text.data(), size) == 0)
            return 0;
    }
}
