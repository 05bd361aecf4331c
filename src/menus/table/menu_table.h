// The menu bar as data: up to 30 menu slots, each a titled list of items
// that run procedures, and the 30 show identifiers whose procedures open
// them. Nine menus are built before the configuration file is read; its
// `menu`, `menuitem`, `deletemenu` and `deletemenuitem` lines change the
// table through the operations below. Nothing here draws: src/menus draws
// the bar and runs the opened menu.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/procedure.h"

inline constexpr int maxMenus = 30;        // menu slots and show identifiers
inline constexpr int maxMenuItems = 256;   // items a menu can hold
inline constexpr int defaultConfigMenu = 8;  // the Tools menu

// One line of a drop-down: a separator, or a label that runs a procedure.
struct MenuItem {
    char hotkey = 0;             // hot letter in lower case; 0: a separator
    ProcedurePtr proc = nullptr; // null when the procedure is not built yet
    const char* procname = nullptr; // its name (living for the run), null when unknown
    std::string label;           // without the '~'
    int hotpos = -1;             // index of the hot letter in label
    std::string keytext;         // shown at the right; may be empty

    bool separator() const { return hotkey == 0; }
};

struct Menu {
    char hotkey = 0;          // hot letter in lower case
    std::string title;        // without the '~'
    int hotpos = 0;           // index of the hot letter in title
    std::vector<MenuItem> items;
    int current = 0;          // the highlighted item, kept between openings
    int column = 0;           // where the title starts on the bar (set by drawing)
    int width = 0;            // widest label + 2 + key text, in columns
};

struct MenuTable {
    std::array<std::unique_ptr<Menu>, maxMenus> slots;  // null: an empty slot
    int menuCount = 0;        // slots in use: 0 .. menuCount - 1
    int configMenu = defaultConfigMenu;  // slot used by lines that name none
    // For each show identifier, the slot it opens (-1: free), and how many
    // identifiers are in use.
    std::array<int, maxMenus> showSlot{};
    int showCount = 0;
    int openSlot = -1;        // the menu being shown, -1 when none is open

    MenuTable() { showSlot.fill(-1); }
    Menu* menu(int slot) const {
        return slot >= 0 && slot < menuCount ? slots[static_cast<size_t>(slot)].get() : nullptr;
    }
};

MenuTable& menuTable();
// Empties the table: no menus, no identifiers (tests, and the fuzzer).
void clearMenuTable();

// Splits "Ti~tle" into the text without '~' and the index of the hot letter.
// False when there is no '~' or nothing after it.
bool splitHotLetter(const char* marked, std::string& text, int& hotpos);

// The configuration operations. Each returns 0, or -1 with the table
// unchanged: a slot above 29, a title or label without a hot letter, an
// insert into a full table, an item position beyond maxMenuItems, nothing
// to delete.
// A slot < 0 means the end. Renames the menu at an existing slot unless
// insert, which moves the later menus up one slot. The menu becomes the
// current configuration menu and Alt + its hot letter opens it.
int addMenu(const char* title, int slot, bool insert);
// slot < 0: the current configuration menu (else it becomes current); a
// missing menu is made as "menu~%d". position < 0 appends; below the count
// insert moves the later items down, else replaces; beyond the count the gap
// fills with separators. A null label makes a separator. procname names the
// procedure for the message a not yet built one gives.
int addMenuItem(int slot, const char* label, int position, ProcedurePtr p, bool insert,
                const char* keyText, const char* procname = nullptr);
// slot < 0: the last menu. Later menus move down; its identifiers are freed
// (its Alt bindings stay and then open nothing).
int deleteMenu(int slot);
// slot < 0: the current configuration menu (else it becomes current);
// position < 0: the last item.
int deleteMenuItem(int slot, int position);

// The show identifier that opens slot, or -1.
int showIdentifierOf(int slot);
// The slot show identifier id opens: -1 when it is free or not below
// menuCount.
int slotOfShowIdentifier(int id);

// Moves the highlight of m by d items, skipping separators in the same
// direction; it stays when the move would leave the menu. True when it moved.
bool moveHighlight(Menu& m, int d);
// The first or last item that is no separator; -1 when there is none.
int firstRealItem(const Menu& m);
int lastRealItem(const Menu& m);
// The largest item count of all menus.
int largestMenu();
// The columns item takes in a drop-down: its label, and 2 + its key text
// when it has one; extra more (items added by configuration lines take one).
int itemWidth(const MenuItem& item, int extra);

// The text after the last title on the bar: indicators by column (the
// recording mark). Writes length characters of text at column (or after
// what is there when bit 15 of column is set), padding with blanks; the end
// moves to cover them. Returns the column written at.
int putBarStatus(const char* text, int length, int column);
const std::string& barStatus();
inline constexpr int barStatusAppend = 1 << 15;

// The procedures the table binds keys to: one per show identifier, and the
// redraw of the opened menu (Ctrl-L there). They are FileEditor members
// defined above the editor, so the application installs them before the
// menus are built; until then no key is bound.
struct MenuProcedures {
    std::array<ProcedurePtr, maxMenus> show{};
    ProcedurePtr redraw = nullptr;
};
void installMenuProcedures(const MenuProcedures& procs);
const MenuProcedures& menuProcedures();

// The nine menus of the default bar, identifiers 0..8 opening slots 0..8,
// their Alt keys and the menu Ctrl-L bound. Items name their procedures;
// each is found in the procedure table (its entry may not be built yet).
void buildDefaultMenus();
