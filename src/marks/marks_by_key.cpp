// Making marks on a key, jumping to them by key and stepping through them.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "editor/editor_list.h"
#include "core/keys.h"
#include "editor/file_editor.h"
#include "ui/keyboard.h"

namespace {

// How long a key's further bytes may take to arrive.
constexpr int keyByteWait = 5;

// Reads the bytes one key press sends: the first waited for, the others
// while they follow within the wait (a byte 255 ends the sequence). At most
// max bytes are kept. Returns the count.
int readmarkkeys(Window* win, unsigned char* out, int max) {
    int n = 0;
    const int first = readKeyNoJump(win);
    if (first >= 0 && first != keyPause)
        out[n++] = static_cast<unsigned char>(first);
    for (;;) {
        if (!inputPending()) {
            pauseKeyboard(keyByteWait);
            if (!inputPending()) {
                pauseKeyboard(keyByteWait);
                break;
            }
        }
        const int c = readKeyNoJump(win);
        if (c == keyPause)
            break;
        if (c >= 0 && c < 256 && n < max)
            out[n++] = static_cast<unsigned char>(c);
    }
    return n;
}

// Takes marks from step (next or current) until one is away from the cursor.
int stepmark(FileEditor& e, Mark* (MarkList::*step)()) {
    const int64_t here = e.screenstart + e.cursoroffset;
    int64_t target = 0;
    bool found = false;
    {
        std::lock_guard<MarksLock> hold(e.marks.markslock);
        for (Mark* m = (e.marks.*step)(); m; m = (e.marks.*step)()) {
            if (m->offset != here) {
                target = m->offset;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        e.bell();
        return -1;
    }
    return e.moveto(target);
}

} // namespace

int FileEditor::markpreviewlength() const { return std::max(55 - offsets.offsetwidth, 0); }

int FileEditor::addmark(const unsigned char* keys, int keylen, int64_t offset) {
    return addmarkwithpreview(keys, keylen, offset, markpreviewlength());
}

int FileEditor::keymark() {
    message("Mark: Type key");
    refreshview();
    unsigned char keys[maxMarkKeys];
    const int n = readmarkkeys(win.get(), keys, maxMarkKeys);
    discardTypeahead();
    message("Mark made");
    flushscreen();
    std::lock_guard<MarksLock> hold(marks.markslock);
    return addmark(keys, n, screenstart + cursoroffset);
}

int FileEditor::tomark() {
    message("Goto mark: type key");
    refreshview();
    {
        std::lock_guard<MarksLock> hold(marks.markslock);
        marks.trie.resetCursor();
    }
    for (;;) {
        const int key = readKey(win.get());
        if (key == keySignalled)
            return -1;
        KeyTrie::Value found;
        int64_t offset = 0;
        {
            std::lock_guard<MarksLock> hold(marks.markslock);
            found = marks.trie.feed(key);
            if (found >= 0)
                offset = reinterpret_cast<Mark*>(found)->offset;
        }
        if (found == KeyTrie::prefix)
            continue;
        discardTypeahead();
        if (found == KeyTrie::unbound) {
            bell();
            message("Goto mark: Unknown key");
            return -1;
        }
        refreshAllWindows();
        message("Goto mark: Moved");
        return moveto(offset);
    }
}

int FileEditor::nextmark() { return stepmark(*this, &MarkList::next); }

int FileEditor::prevmark() { return stepmark(*this, &MarkList::current); }
