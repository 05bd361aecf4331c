// The menu procedures: the show procedures that open a menu, the moves in
// and between opened menus, help for the highlighted item, and hiding the
// bar.
#include <utility>

#include "core/pending_message.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "help/help.h"
#include "menus/menu_bar.h"
#include "menus/menu_state.h"
#include "menus/table/menu_table.h"

namespace {

Menu* openMenu() { return menuTable().menu(menuTable().openSlot); }

// The next slot holding a menu step slots from the open one, round the bar.
int neighbourMenu(int step) {
    const MenuTable& t = menuTable();
    for (int i = 1; i <= t.menuCount; i++) {
        const int slot = ((t.openSlot + step * i) % t.menuCount + t.menuCount) % t.menuCount;
        if (t.menu(slot))
            return slot;
    }
    return t.openSlot;
}

// Moves the open menu's highlight to item (when it is one) and redraws the
// two rows.
int highlight(int item) {
    Menu* m = openMenu();
    if (!m || item < 0)
        return -3;
    const int old = std::exchange(m->current, item);
    moveDropDownHighlight(*m, old);
    return -3;
}

// Moves m's highlight by d items, past separators, and redraws the rows.
int stepHighlight(Menu& m, int d) {
    const int old = m.current;
    if (moveHighlight(m, d))
        moveDropDownHighlight(m, old);
    return -3;
}

// Every shown editor window staged whole, for the drop-down to go over.
void stageShownEditors() {
    EditorList& l = editorList;
    for (int i = l.firstShown; i < l.endShown && i < l.count; i++)
        if (FileEditor& e = *l.editors[static_cast<size_t>(i)]; e.win) {
            e.win->touch();
            e.win->stage();
        }
}

template <size_t... Ids>
void fillUnnamedShows(MenuProcedures& procs, std::index_sequence<Ids...>) {
    ((procs.show[Ids + 9] = &FileEditor::showmenuid<static_cast<int>(Ids) + 9>), ...);
}

}  // namespace

int FileEditor::showmenu(int id) {
    const int slot = slotOfShowIdentifier(id);
    if (slot < 0)
        return -1;
    menuTable().openSlot = slot;
    if (menuIsRunning())
        return -4;
    return runMenu();
}

int FileEditor::fileshow() { return showmenu(0); }
int FileEditor::editshow() { return showmenu(1); }
int FileEditor::moveshow() { return showmenu(2); }
int FileEditor::shiftshow() { return showmenu(3); }
int FileEditor::marksshow() { return showmenu(4); }
int FileEditor::displayshow() { return showmenu(5); }
int FileEditor::ondatatypeshow() { return showmenu(6); }
int FileEditor::windowshow() { return showmenu(7); }
int FileEditor::optionsshow() { return showmenu(8); }

int FileEditor::nextmenu() {
    if (!openMenu())
        return -1;
    menuTable().openSlot = neighbourMenu(1);
    return -4;
}

int FileEditor::prevmenu() {
    if (!openMenu())
        return -1;
    menuTable().openSlot = neighbourMenu(-1);
    return -4;
}

int FileEditor::nextmenuitem() {
    Menu* m = openMenu();
    if (!m)
        return -3;
    if (m->current >= lastRealItem(*m))
        return highlight(firstRealItem(*m));
    return stepHighlight(*m, 1);
}

int FileEditor::prevmenuitem() {
    Menu* m = openMenu();
    if (!m)
        return -3;
    if (m->current <= firstRealItem(*m))
        return highlight(lastRealItem(*m));
    return stepHighlight(*m, -1);
}

int FileEditor::firstmenuitem() {
    Menu* m = openMenu();
    return m ? highlight(firstRealItem(*m)) : -3;
}

int FileEditor::lastmenuitem() {
    Menu* m = openMenu();
    return m ? highlight(lastRealItem(*m)) : -3;
}

int FileEditor::staymenu() { return -3; }

int FileEditor::showhelp() {
    Menu* m = openMenu();
    if (!m || firstRealItem(*m) < 0) {
        bell();
        return -3;
    }
    showHelp(m->items[static_cast<size_t>(m->current)].proc);
    // The help may have covered anything: the editors, the bar and the
    // drop-down go over it again, the help's message on the message line.
    if (*pendingMessage())
        showPending();
    stageShownEditors();
    drawMenuBar();
    drawDropDown(*m);
    return -3;
}

int FileEditor::menuredraw() {
    screenChanged();
    refreshview();
    return -4;
}

int FileEditor::switchmenu() {
    EditorList& l = editorList;
    l.redrawAll = true;
    l.reservedLines = l.reservedLines ? 0 : 1;
    if (l.reservedLines == 0)
        message("Press Alt-t,u to show menu");
    return 0;
}

void installMenus() {
    MenuProcedures procs;
    procs.show = {&FileEditor::fileshow,       &FileEditor::editshow,   &FileEditor::moveshow,
                  &FileEditor::shiftshow,      &FileEditor::marksshow,  &FileEditor::displayshow,
                  &FileEditor::ondatatypeshow, &FileEditor::windowshow, &FileEditor::optionsshow};
    fillUnnamedShows(procs, std::make_index_sequence<maxMenus - 9>());
    procs.redraw = &FileEditor::menuredraw;
    installMenuProcedures(procs);
    installBarPainter([] { drawMenuBar(); });
}
