// The dialog loop: draws the widgets of a dialog in the dialog window and
// hands them the keys until one of them ends the dialog.
//
// Keys: printable characters go to the focused widget; everything else goes
// through the dialog tree (core/bindings.h). Tab and back-tab move the focus
// forward and back (wrapping), Alt plus a widget's hot letter focuses it,
// Enter asks the focused widget (enter()), Escape (or Alt-x unless a widget
// has x as hot letter) cancels, Ctrl-L or a resize ends the dialog so that
// the caller can set the screen up again, F1 shows help; other dialog codes
// go to the focused widget and unbound sequences ring the bell.
#pragma once

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "ui/dialog_items.h"

class Window;

// Result of runDialog after a resize or Ctrl-L: the caller sets the screen
// up again and runs the dialog again.
inline constexpr int dialogResized = INT_MAX;
// The dialog-tree code Alt plus the hot letter of widget i is bound to while
// a dialog runs.
inline constexpr int hotKeyCode(int i) { return 0xFFF000 | i; }

// Runs the dialog made of items[0..count-1] in the dialog window, starting
// with the focus on items[focus] (the first when focus is out of range).
// Returns 0 when cancelled (also when there is no dialog window or no
// widget, and when a signal ends the wait for a key: keySignalled), the focused index + 1 when its enter() ended the dialog (after
// every widget stored its value when enter() asked for it), or
// dialogResized. The Alt bindings of the hot letters hold only while the
// dialog runs; the dialog tree is as before afterwards.
int runDialog(item** items, int count, int focus);

// Feeds key, and the keys read after it while they are a prefix, to the
// dialog tree. Returns the dialog code, or KeyTrie::unbound (also for a
// null binding). DEL (127), when the tree does not bind it, is Backspace (8).
int readDialogCode(Window* win, int key);

// F1 in dialogs and lists: the help installed below (that of lastProcedure)
// over the dialog, whose window is put back afterwards, marked for a full
// repaint. Returns true when the terminal changed size meanwhile: the
// dialog must then end as after a resize. Without an installed help it
// rings the bell.
bool showDialogHelp();
// Makes help what F1 runs in dialogs and lists (the application installs
// the help viewer's); null puts the bell back.
void installDialogHelp(int (*help)());

// The widgets of one dialog, owned, in focus order; a convenience for
// building a dialog and running it.
class Dialog {
  public:
    template <class Widget, class... Args>
    Widget* add(Args&&... args) {
        auto w = std::make_unique<Widget>(std::forward<Args>(args)...);
        Widget* raw = w.get();
        owned.push_back(std::move(w));
        order.push_back(raw);
        return raw;
    }
    int run(int focus) { return runDialog(order.data(), static_cast<int>(order.size()), focus); }
    int size() const { return static_cast<int>(order.size()); }

  private:
    std::vector<std::unique_ptr<item>> owned;
    std::vector<item*> order;
};
