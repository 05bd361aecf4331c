#include "ui/dialog_loop.h"

#include "core/bindings.h"
#include "core/keys.h"
#include "ui/dialog_window.h"
#include "ui/keyboard.h"

namespace {

int (*dialogHelp)() = nullptr;

constexpr int keyDelete = 127;

// Binds Alt plus each widget's hot letter to hotKeyCode(i) in the dialog
// tree for the life of the object, then puts back what was bound before, so
// a later dialog (or the file dialog's own Alt keys) never sees a stale
// index. A letter whose Alt sequence leads further in the tree is left
// alone: binding it would drop the longer sequences.
class HotKeyBindings {
  public:
    HotKeyBindings(item* const* items, int count) {
        KeyTrie& tree = dialogTree();
        for (int i = 0; i < count; ++i) {
            const unsigned char seq[2] = {keyEscape, static_cast<unsigned char>(items[i]->hotLower())};
            const KeyTrie::Value before = tree.find(seq, 2);
            if (before == KeyTrie::prefix)
                continue;
            if (!alreadySaved(seq[1]))
                saved.push_back({seq[1], before});
            tree.insert(seq, 2, hotKeyCode(i));
        }
    }
    ~HotKeyBindings() {
        KeyTrie& tree = dialogTree();
        for (const Saved& s : saved) {
            const unsigned char seq[2] = {keyEscape, s.letter};
            if (s.before == KeyTrie::unbound)
                tree.remove(seq, 2);
            else
                tree.insert(seq, 2, s.before);
        }
        tree.resetCursor();
    }
    HotKeyBindings(const HotKeyBindings&) = delete;
    HotKeyBindings& operator=(const HotKeyBindings&) = delete;

  private:
    struct Saved {
        unsigned char letter;
        KeyTrie::Value before;  // a code, or unbound
    };
    bool alreadySaved(unsigned char letter) const {
        for (const Saved& s : saved)
            if (s.letter == letter)
                return true;
        return false;
    }
    std::vector<Saved> saved;
};

void drawAll(item* const* items, int count, int focus) {
    for (int i = 0; i < count; ++i)
        if (i != focus)
            items[i]->draw();
    items[focus]->drawFocused();
}

int endDialog(int result) {
    screen().cursorVisible(false);
    return result;
}

bool isHotKeyCode(int code) { return (code & ~0xFFF) == 0xFFF000; }

}  // namespace

void installDialogHelp(int (*help)()) { dialogHelp = help; }

bool showDialogHelp() {
    if (!dialogHelp) {
        screen().bell();
        return false;
    }
    const int lines = screen().height(), cols = screen().width();
    {
        DialogWindowAside aside;
        dialogHelp();
    }
    return screen().height() != lines || screen().width() != cols;
}

int readDialogCode(Window* win, int key) {
    KeyTrie& tree = dialogTree();
    tree.resetCursor();
    KeyTrie::Value v = tree.feed(key);
    // Most terminals send DEL for the Backspace key; unless a binding says
    // otherwise it is Backspace here, so text fields can be corrected.
    if (key == keyDelete && v == KeyTrie::unbound)
        return 8;
    while (v == KeyTrie::prefix) {
        const int next = readKey(win);
        if (next == keySignalled) {
            // The rest of the sequence will not come now; the dialog's own
            // read ends it.
            tree.resetCursor();
            return dialogkey::nothing;
        }
        if (next < 0)
            continue;
        v = tree.feed(next);
    }
    return v > 0 ? static_cast<int>(v) : static_cast<int>(KeyTrie::unbound);
}

int runDialog(item** items, int count, int focus) {
    Window* win = dialogWindow();
    if (!win || !items || count < 1)
        return 0;
    if (focus < 0 || focus >= count)
        focus = 0;
    HotKeyBindings hotKeys(items, count);
    drawAll(items, count, focus);
    screen().cursorVisible(true);
    win->show();
    for (;;) {
        const int key = readKey(win);
        // No key will come now: the dialog is cancelled, the signal taken up
        // by the key loop.
        if (key == keySignalled)
            return endDialog(0);
        if (key < 0)
            continue;
        const int before = focus;
        const bool printable = key >= 32 && key <= 126;
        const int code = printable ? key : readDialogCode(win, key);
        if (printable) {
            items[focus]->key(key);
        } else if (code == 9) {
            focus = (focus + 1) % count;
        } else if (code == dialogkey::stab) {
            focus = (focus + count - 1) % count;
        } else if (code == dialogkey::enter) {
            const int how = items[focus]->enter();
            if (how == enterStore)
                for (int i = 0; i < count; ++i)
                    items[i]->store();
            if (how != enterIgnored)
                return endDialog(focus + 1);
        } else if (code == dialogkey::esc) {
            return endDialog(0);
        } else if (code == keyRedraw) {
            return endDialog(dialogResized);
        } else if (code == dialogkey::f1) {
            if (showDialogHelp())
                return endDialog(dialogResized);
            drawAll(items, count, focus);
        } else if (code == dialogkey::nothing) {
        } else if (code == KeyTrie::unbound) {
            screen().bell();
        } else if (isHotKeyCode(code) && (code & 0xFFF) < count) {
            focus = code & 0xFFF;
        } else {
            items[focus]->key(code);
        }
        if (focus != before) {
            items[before]->draw();
            items[focus]->drawFocused();
        }
        win->show();
    }
}
