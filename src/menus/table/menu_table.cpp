/*
 * Keeps the menu table in one static object and changes it for configuration lines. addMenu and
 * addMenuItem split the marked text, put a menu into its slot and tie the slot to a show
 * identifier, whose procedure is what the Alt keys are bound to. Slots shift when menus are
 * inserted or deleted while bindings stay put, so showSlot is rewritten along with slots and leads
 * from a key to a menu. The procedures have to be installed before a menu is added, since binding
 * reads them at that moment.
 */
#include "menus/table/menu_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/bindings.h"
#include "core/keys.h"

namespace {

MenuProcedures installedProcedures;
std::string statusText;

// The cast matters: tolower is undefined for negative values other than EOF, which a plain char
// above 0x7f can be.
char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Alt + letter, in the editor and inside an opened menu, opens identifier id.
void bindAltLetter(char letter, int id) {
    // The key is tied to the identifier's procedure and not to a slot, so a menu that moves keeps
    // its keys without binding them again.
    const ProcedurePtr p = installedProcedures.show[static_cast<size_t>(id)];
    const unsigned char editorKeys[] = {keyEscape, static_cast<unsigned char>(letter)};
    const unsigned char menuKeys[] = {keyMenuContext, keyEscape, static_cast<unsigned char>(letter)};
    bindProcedure(editorKeys, 2, p);
    bindProcedure(menuKeys, 3, p);
}

// A free identifier (or a new one) for slot; -1 when all 30 are in use.
int takeShowIdentifier(int slot) {
    MenuTable& t = menuTable();
    // Freed identifiers are reused, lowest first, before showCount grows: with showSlot {0, -1, 2}
    // the next menu gets identifier 1.
    for (int id = 0; id < t.showCount; id++)
        if (t.showSlot[static_cast<size_t>(id)] < 0) {
            t.showSlot[static_cast<size_t>(id)] = slot;
            return id;
        }
    if (t.showCount == maxMenus)
        return -1;
    t.showSlot[static_cast<size_t>(t.showCount)] = slot;
    return t.showCount++;
}

// Identifiers follow their menus when slots from `from` on move by delta.
void shiftShowSlots(int from, int delta) {
    MenuTable& t = menuTable();
    for (int id = 0; id < t.showCount; id++) {
        int& s = t.showSlot[static_cast<size_t>(id)];
        if (s >= from)
            s += delta;
    }
}

// Free identifiers between used ones must stay, since an identifier is an index that key bindings
// rely on: {0, -1, 2, -1} shrinks to three entries, not two.
void dropTrailingFreeIdentifiers() {
    MenuTable& t = menuTable();
    while (t.showCount > 0 && t.showSlot[static_cast<size_t>(t.showCount - 1)] < 0)
        t.showCount--;
}

std::unique_ptr<Menu> newMenu(const std::string& title, int hotpos) {
    auto m = std::make_unique<Menu>();
    m->title = title;
    m->hotpos = hotpos;
    m->hotkey = lowered(title[static_cast<size_t>(hotpos)]);
    return m;
}

// Places a new menu at slot (at or beyond menuCount, or an empty slot):
// the slots between become empty.
Menu* placeMenu(int slot, std::unique_ptr<Menu> m) {
    MenuTable& t = menuTable();
    t.slots[static_cast<size_t>(slot)] = std::move(m);
    // Filling a hole leaves the count alone, going beyond it stretches it: with 9 menus, slot 12
    // makes menuCount 13 and slots 9 to 11 stay null.
    t.menuCount = std::max(t.menuCount, slot + 1);
    return t.slots[static_cast<size_t>(slot)].get();
}

void announceMenu(int slot) {
    MenuTable& t = menuTable();
    const int id = takeShowIdentifier(slot);
    if (id >= 0)
        bindAltLetter(t.slots[static_cast<size_t>(slot)]->hotkey, id);
}

}  // namespace

MenuTable& menuTable() {
    static MenuTable table;
    return table;
}

void clearMenuTable() {
    MenuTable& t = menuTable();
    t = MenuTable();
    statusText.clear();
}

void installMenuProcedures(const MenuProcedures& procs) { installedProcedures = procs; }

const MenuProcedures& menuProcedures() { return installedProcedures; }

bool splitHotLetter(const char* marked, std::string& text, int& hotpos) {
    // For "Ti~tle" the '~' is at index 2, which becomes the index of the 't' once it is taken out.
    // Requiring a character after it makes hotpos a valid index into text, which the callers rely
    // on without checking.
    const char* tilde = marked ? std::strchr(marked, '~') : nullptr;
    if (!tilde || !tilde[1])
        return false;
    hotpos = static_cast<int>(tilde - marked);
    text.assign(marked, tilde);
    text.append(tilde + 1);
    return true;
}

int addMenu(const char* title, int slot, bool insert) {
    MenuTable& t = menuTable();
    std::string text;
    int hotpos;
    if (!splitHotLetter(title, text, hotpos))
        return -1;
    if (slot < 0)
        slot = t.menuCount;
    if (slot >= maxMenus)
        return -1;
    Menu* existing = t.menu(slot);
    if (existing && !insert) {
        existing->title = text;
        existing->hotpos = hotpos;
        existing->hotkey = lowered(text[static_cast<size_t>(hotpos)]);
        const int id = showIdentifierOf(slot);
        if (id >= 0)
            bindAltLetter(existing->hotkey, id);
        t.configMenu = slot;
        return 0;
    }
    if (slot < t.menuCount && insert) {
        if (t.menuCount == maxMenus)
            return -1;
        // Moves from the back since the ranges overlap: with 9 menus and slot 3, slots 3 to 8 go
        // to 4 to 9 and slot 3 is left null for placeMenu. The full-table test above keeps the
        // last target inside the array.
        std::move_backward(t.slots.begin() + slot, t.slots.begin() + t.menuCount,
                           t.slots.begin() + t.menuCount + 1);
        t.menuCount++;
        shiftShowSlots(slot, 1);
    }
    placeMenu(slot, newMenu(text, hotpos));
    announceMenu(slot);
    t.configMenu = slot;
    return 0;
}

int addMenuItem(int slot, const char* label, int position, ProcedurePtr p, bool insert,
                const char* keyText, const char* procname) {
    MenuTable& t = menuTable();
    if (slot < 0)
        slot = t.configMenu;
    if (slot >= maxMenus || position >= maxMenuItems)
        return -1;
    MenuItem item;
    if (label) {
        if (!splitHotLetter(label, item.label, item.hotpos))
            return -1;
        item.hotkey = lowered(item.label[static_cast<size_t>(item.hotpos)]);
        item.proc = p;
        item.procname = procname;
        item.keytext = keyText ? keyText : "";
    }
    t.configMenu = slot;
    Menu* m = t.menu(slot);
    if (!m) {
        char title[24];
        // For slot 12 this gives "menu12" with hotpos 4, so the first digit, '1', is the hot
        // letter.
        std::snprintf(title, sizeof title, "menu~%d", slot);
        std::string text;
        int hotpos;
        splitHotLetter(title, text, hotpos);
        m = placeMenu(slot, newMenu(text, hotpos));
        announceMenu(slot);
    }
    auto& items = m->items;
    if (static_cast<int>(items.size()) >= maxMenuItems && (position < 0 || insert))
        return -1;
    const int count = static_cast<int>(items.size());
    if (position < 0 || position == count) {
        items.push_back(std::move(item));
    } else if (position < count) {
        if (insert)
            items.insert(items.begin() + position, std::move(item));
        else
            items[static_cast<size_t>(position)] = std::move(item);
    } else {
        // A default MenuItem has hotkey 0 and so is a separator: position 5 in a menu of 2 makes
        // items 2 to 4 separators.
        items.resize(static_cast<size_t>(position) + 1);
        items[static_cast<size_t>(position)] = std::move(item);
    }
    if (label) {
        const MenuItem& added = position < 0 ? items.back() : items[static_cast<size_t>(position)];
        m->width = std::max(m->width, itemWidth(added, 1));
    }
    return 0;
}

int deleteMenu(int slot) {
    MenuTable& t = menuTable();
    if (slot < 0)
        slot = t.menuCount - 1;
    if (slot < 0 || slot >= t.menuCount)
        return -1;
    // Has to come before shiftShowSlots: afterwards the next menu's identifier would hold this
    // slot number too and be freed with it.
    for (int id = 0; id < t.showCount; id++)
        if (t.showSlot[static_cast<size_t>(id)] == slot)
            t.showSlot[static_cast<size_t>(id)] = -1;
    std::move(t.slots.begin() + slot + 1, t.slots.begin() + t.menuCount, t.slots.begin() + slot);
    t.menuCount--;
    // When the last slot is deleted, the move above covers an empty range and this reset is what
    // destroys the menu.
    t.slots[static_cast<size_t>(t.menuCount)].reset();
    // Empty slots left at the end hold nothing to show or to delete.
    while (t.menuCount > 0 && !t.slots[static_cast<size_t>(t.menuCount - 1)])
        t.menuCount--;
    shiftShowSlots(slot + 1, -1);
    dropTrailingFreeIdentifiers();
    if (t.openSlot >= t.menuCount)
        t.openSlot = -1;
    return 0;
}

int deleteMenuItem(int slot, int position) {
    MenuTable& t = menuTable();
    if (slot < 0)
        slot = t.configMenu;
    if (slot >= maxMenus)
        return -1;
    t.configMenu = slot;
    Menu* m = t.menu(slot);
    if (!m)
        return -1;
    const int count = static_cast<int>(m->items.size());
    if (position < 0)
        position = count - 1;
    if (position < 0 || position >= count)
        return -1;
    m->items.erase(m->items.begin() + position);
    if (m->current >= static_cast<int>(m->items.size()))
        m->current = std::max(lastRealItem(*m), 0);
    return 0;
}

int showIdentifierOf(int slot) {
    const MenuTable& t = menuTable();
    for (int id = 0; id < t.showCount; id++)
        if (t.showSlot[static_cast<size_t>(id)] == slot)
            return id;
    return -1;
}

int slotOfShowIdentifier(int id) {
    const MenuTable& t = menuTable();
    if (id < 0 || id >= t.showCount)
        return -1;
    const int slot = t.showSlot[static_cast<size_t>(id)];
    return slot >= 0 && slot < t.menuCount ? slot : -1;
}

bool moveHighlight(Menu& m, int d) {
    const int count = static_cast<int>(m.items.size());
    // The jump is made whole before separators are skipped, and a target outside the menu is
    // refused, not clamped: with 5 items and current 3, d = 5 returns false.
    int i = m.current + d;
    const int step = d >= 1 ? 1 : -1;
    while (i >= 0 && i < count && m.items[static_cast<size_t>(i)].separator())
        i += step;
    if (i < 0 || i >= count)
        return false;
    m.current = i;
    return true;
}

int firstRealItem(const Menu& m) {
    for (size_t i = 0; i < m.items.size(); i++)
        if (!m.items[i].separator())
            return static_cast<int>(i);
    return -1;
}

int lastRealItem(const Menu& m) {
    for (size_t i = m.items.size(); i-- > 0;)
        if (!m.items[i].separator())
            return static_cast<int>(i);
    return -1;
}

int itemWidth(const MenuItem& item, int extra) {
    if (item.separator())
        return 0;
    const int label = static_cast<int>(item.label.size());
    if (item.keytext.empty())
        return label + extra;
    // The label "Open" with key text "F3" and extra 1 takes 4 + 2 + 1 + 2 = 9 columns.
    return label + 2 + extra + static_cast<int>(item.keytext.size());
}

int largestMenu() {
    const MenuTable& t = menuTable();
    int largest = 0;
    for (int s = 0; s < t.menuCount; s++)
        if (const Menu* m = t.menu(s))
            largest = std::max(largest, static_cast<int>(m->items.size()));
    return largest;
}

int putBarStatus(const char* text, int length, int column) {
    if (column & barStatusAppend)
        column = static_cast<int>(statusText.size());
    const size_t end = static_cast<size_t>(column + length);
    // Only grows the text, so what stands to the right survives: with 3 characters there, 2
    // written at column 5 pad it to 7 first. Without this, replace would throw for a column beyond
    // the end.
    if (statusText.size() < end)
        statusText.resize(end, ' ');
    statusText.replace(static_cast<size_t>(column), static_cast<size_t>(length), text,
                       static_cast<size_t>(length));
    return column;
}

const std::string& barStatus() { return statusText; }
