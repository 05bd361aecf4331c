// The opened menu's key loop: Enter or a hot letter runs an item; any other
// key is looked up in the binding tree with the menu context byte ahead, so
// that the menu-only bindings move in and between the menus.
#include <algorithm>
#include <cctype>

#include "core/bindings.h"
#include "core/keys.h"
#include "core/procedure_lists.h"
#include "editor/file_editor.h"
#include "menus/menu_bar.h"
#include "menus/menu_state.h"
#include "menus/table/menu_table.h"
#include "ui/keyboard.h"

namespace {

bool menuRunning = false;

// What one key in a menu leads to.
enum class MenuStep { stay, switchMenu, done };

// The first item whose hot letter is key's lower case; -1 when none is.
int itemWithHotLetter(const Menu& m, int key) {
    const char c = static_cast<char>(std::tolower(key));
    for (size_t i = 0; i < m.items.size(); i++)
        if (!m.items[i].separator() && m.items[i].hotkey == c)
            return static_cast<int>(i);
    return -1;
}

// An item to highlight when the remembered one is gone or a separator.
void checkHighlight(Menu& m) {
    const int count = static_cast<int>(m.items.size());
    if (m.current < 0 || m.current >= count || m.items[static_cast<size_t>(m.current)].separator())
        m.current = std::max(firstRealItem(m), 0);
}

// Looks key up with the menu context byte ahead (reading the keys after it
// while they are a prefix) and runs what it is bound to: -3 stays in the
// menu, -4 switches to the open slot, anything else ends the menus with
// that result. Unbound keys are ignored; after an unbound sequence of
// several keys (a function key the bindings lack) the rest of what the
// terminal sent for it is thrown away, so that it is not read as hot
// letters. A single key leaves the keys typed after it alone.
MenuStep lookUpMenuKey(FileEditor& e, int key, int& result) {
    KeyTrie& tree = bindingTree();
    tree.resetCursor();
    if (tree.feed(keyMenuContext) != KeyTrie::prefix) {
        tree.resetCursor();
        return MenuStep::stay;
    }
    KeyTrie::Value found = tree.feed(key);
    bool sequence = false;
    while (found == KeyTrie::prefix) {
        sequence = true;
        const int next = readKey(dropDownWindow());
        if (next == keySwallowed)
            continue;
        if (next == keySignalled) {
            tree.resetCursor();
            result = -1;
            return MenuStep::done;
        }
        found = tree.feed(next);
    }
    if (const char* unbuilt = unbuiltProcedureName(found)) {
        e.reportnotbuilt(unbuilt);
        return MenuStep::stay;
    }
    const ProcedurePtr p = boundProcedure(found);
    if (!p) {
        if (sequence)
            discardTypeahead();
        return MenuStep::stay;
    }
    result = e.runprocedure(p);
    if (result == -3)
        return MenuStep::stay;
    return result == -4 ? MenuStep::switchMenu : MenuStep::done;
}

}  // namespace

bool menuIsRunning() { return menuRunning; }

void closeMenus() {
    menuRunning = false;
    menuTable().openSlot = -1;
    closeDropDown(true);
}

int FileEditor::runmenuitem(const MenuItem& item) {
    if (!item.proc) {
        if (item.procname)
            return reportnotbuilt(item.procname);
        bell();
        return -1;
    }
    return runprocedure(item.proc);
}

int FileEditor::runMenu() {
    MenuTable& t = menuTable();
    menuRunning = true;
    for (;;) {
        Menu* m = t.menu(t.openSlot);
        if (!m) {
            closeMenus();
            return -1;
        }
        checkHighlight(*m);
        drawMenuBar();
        drawDropDown(*m);
        screen().update();
        for (;;) {
            Window* keys = dropDownWindow() ? dropDownWindow() : win.get();
            const int key = readKey(keys);
            if (key == keySwallowed)
                continue;
            if (key == keySignalled) {
                closeMenus();
                return -1;
            }
            int chosen = -1;
            if (key == 13 && firstRealItem(*m) >= 0)
                chosen = m->current;
            else if (key >= 32 && key < 127)
                chosen = itemWithHotLetter(*m, key);
            if (chosen >= 0) {
                m->current = chosen;
                const MenuItem item = m->items[static_cast<size_t>(chosen)];
                closeMenus();
                return runmenuitem(item);
            }
            if (key == 13)
                continue;
            int result = 0;
            const MenuStep step = lookUpMenuKey(*this, key, result);
            if (step == MenuStep::stay) {
                screen().update();
                continue;
            }
            if (step == MenuStep::done) {
                closeMenus();
                return result;
            }
            closeDropDown(false);
            break;
        }
    }
}
