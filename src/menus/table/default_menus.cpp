// The nine menus of the bar as zub starts with them.
#include <algorithm>
#include <initializer_list>

#include "core/bindings.h"
#include "core/keys.h"
#include "core/procedures.h"
#include "menus/table/menu_table.h"

namespace {

// One default item: its label with '~', its key text and its procedure's
// name; a null label is a separator.
struct DefaultItem {
    // The '~' stands before the hot letter, so "S~hell" is run by h. Within a menu these letters
    // should differ, because the key loop takes the first item that matches.
    const char* label;
    // Shown at the right edge of the drop-down; an empty text draws nothing there.
    const char* keytext;
    // Looked up by name when the menus are built, so a misspelt name still compiles and shows up
    // only when the item is chosen and reported as not built.
    const char* procedure;
};
// Its null label is what addDefaultItem tests; the other two fields are not looked at for a
// separator.
constexpr DefaultItem line = {nullptr, nullptr, nullptr};

// The item lists point to arrays that live as long as the object holding them. That works here
// because defaultMenus is static; a DefaultMenu copied from a temporary would be left with a
// dangling list.
struct DefaultMenu {
    const char* title;
    // In the order they appear on the screen; an item's index in the built menu follows from its
    // position here, separators included.
    std::initializer_list<DefaultItem> items;
};

// The key texts are labels only: the bindings are the default ones.
const DefaultMenu defaultMenus[] = {
    {"~File",
     {{"~New", "", "emptyfile"}, {"~Open", "C-o", "addfile"}, {"~Disk", "", "selectdisk"}, line,
      {"~Fileinfo", "", "filedata"}, {"~Modified?", "", "checkchanged"}, {"~Save", "F2", "dosave"},
      {"Save ~as", "", "saveas"}, line, {"~Refresh", "C-l", "rewrite"}, {"S~hell", "", "suspend"},
      line, {"~Close", "M-c", "closethis"}, {"E~xit", "M-x", "quit"}}},
    {"~Edit",
     {{"~Undo", "C-u", "undo"}, {"~Redo", "C-r", "redo"}, line, {"~Select", "F12", "setselect"},
      {"~Copy", "C-y", "copyselect"}, {"~Past", "M-p", "pastselect"},
      {"S~ave selection", "", "saveselect"}, line, {"R~eplace", "M-r", "replace"},
      {"Repeat ~nr", "M-.", "repeat"}, line, {"E~xtend file", "", "extend"},
      {"~Truncate", "", "truncate"}, line, {"Sa~ve Shown", "", "saveshown"},
      {"Insert s~hown", "", "readshown"}, {"T~o Clipboard", "", "toclipboard"},
      {"~From Clipboard", "", "pastclipboard"}, {"E~dit", "", "editdata"},
      {"~Input", "Enter", "input"}}},
    {"~Move",
     {{"~Search", "M-s", "search"}, {"~Nextsearch", "F3", "nextsearch"},
      {"N~ot searched", "", "gotolastsearchpos"}, line, {"~Position", "C-p", "gettopos"}, line,
      {"Ne~xt Item", "C-x", "nextitem"}, {"B~ack Item", "C-b", "backitem"}, line,
      {"~Begin file", "S-F3", "beginfile"}, {"~End file", "S-F4", "endfile"},
      {"Beg~in Pg", "F9", "beginpage"}, {"En~d Pg", "F10", "endpage"},
      {"Middle~ Pg", "S-F7", "middlepage"}, line, {"Undo ~move", "C-j", "prevpos"},
      {"Redo mo~ve", "C-k", "nextpos"}}},
    {"Sh~ift",
     {{"~Top", "", "postotop"}, line, {"~Up", "M-\\", "scrollup"}, {"Do~wn", "M-|", "edscholldown"},
      line, {"~Left item", "M-[,M-[", "scrollitem"}, {"~Right item", "M-]", "scrollbackitem"}, line,
      {"Le~ft byte", "M-{", "scrollbyte"}, {"Ri~ght byte", "M-}", "scrollbackbyte"}}},
    {"Mar~k",
     {{"~Make", "C-g", "keymark"}, {"~Goto", "M-g", "tomark"}, {"Ne~xt", "Tab", "nextmark"},
      {"~Previous", "M-Tab", "prevmark"}, line, {"~List", "M-l", "showmarks"},
      {"Dele~te", "C-d", "deletemark"}, {"~Clear", "", "clearmarks"}, line,
      {"~Save", "", "savemarks"}, {"~Read", "", "readmarks"}}},
    {"~Data",
     {{"Pre~v", "F7", "prevmode"}, {"~Next", "F8", "nextmode"}, line,
      {"~Remove", "C-v", "removemode"}, {"~Full", "C-f", "zoommode"}, line,
      {"Uns~igned", "", "addunsigned"}, {"~Ascii", "", "naarASCII"}, {"Empt~y", "", "emptycontain"},
      {"~Clone", "", "copymode"}, line, {"~Signed", "", "addSigned"}, {"Fl~oat", "", "addFloat"},
      {"~BitFlags", "", "addBitFlags"}, {"Bitfi~eld", "", "bitfielder"},
      {"Trans~late", "", "translate"}, {"Lis~t", "", "listtypes"}}},
    {"T~ype",
     {{"Re~order", "", "reorderunit"}, {"Dupl~icate", "", "duplicate"}, {"S~kip", "", "addskip"},
      {"R~m filter", "", "rmlastfilter"}, line, {"Re~peat", "", "repeatcontain"},
      {"Confi~g", "", "datatypeconfig"}, {"Mi~sc", "", "dataconfig"}, line,
      {"Paren~t", "M-;", "uplevel"}, {"~Child", "M-:", "downlevel"}, {"S~ub", "", "newcontain"},
      {"Le~velout", "", "levelout"}, {"St~retch", "", "stretchcontain"}, line,
      {"~Write Type", "", "savedatatype"}, {"Rea~d Type", "", "readcontain"}, line,
      {"~Xor key", "", "addxor"}}},
    {"~Window",
     {{"A~dd Prev", "S-F5", "addprev"}, {"~Add Next", "S-F6", "addnext"}, {"~Prev", "F5", "prevfile"},
      {"~Next", "F6", "nextfile"}, line, {"~First", "", "firstfile"}, {"Las~t", "", "lastfile"}, line,
      {"~Zoom", "M-z", "zoomwindow"}, {"~Hide", "M-h", "hidewindow"}, {"~List", "M-0", "listfiles"}, line,
      {"~Overview", "M-o", "overview"}, {"Overview ~jump", "M-j", "overviewjump"}, line,
      {"~Inspector", "M-v", "toggleinspector"}, {"Edit ~value", "M-V", "editvalue"}}},
    {"~Tools",
     {{"~Offset", "", "askbase"}, {"~Messageline", "", "switchmessage"}, {"Men~u", "", "switchmenu"},
      {"~Commandmode(on/off)", "", "switchcommand"}, line, {"~Record keys", "C-t", "record"},
      {"~Save Recorded", "", "saverecord"}, {"Pla~y file", "", "playkeysfile"},
      {"Pl~ay", "F4", "playrecord"}, line, {"~Dynamic", "", "selectdynprocedure"},
      {"~Procedures", "", "selectprocedure"}, {"~Key binding", "", "showprocedure"}, line,
      {"R~ead only", "", "togglereadonly"}, line, {"Copy as ~text", "", "copyascode"},
      {"Paste ~from text", "", "pastefromtext"}}},
};

// Adds one item at the end of the menu in slot, which addMenu must have made before.
void addDefaultItem(int slot, const DefaultItem& item) {
    if (!item.label) {
        // A separator is a real entry of the menu and takes a row and an index. That is why the
        // highlight moves have to step past it and the hot letter search skips it.
        addMenuItem(slot, nullptr, -1, nullptr, false, nullptr);
        return;
    }
    // Built-in or registered at start-up (read-only mode, the Xor filter);
    // a name not built yet keeps its item, which says so.
    ProcedurePtr proc = nullptr;
    // The result is not needed: proc starts as null, and a null proc together with the name passed
    // below is what makes runmenuitem report the procedure as not built instead of just ringing
    // the bell.
    findProcedure(item.procedure, &proc);
    addMenuItem(slot, item.label, -1, proc, false, item.keytext, item.procedure);
}

// Ctrl-L inside an opened menu sets the screen up again.
void bindMenuRedraw() {
    // lookUpMenuKey feeds the context byte before the key typed, so this two-byte binding is
    // reached only from an opened menu and leaves the key's ordinary binding alone. The procedure
    // returns -4 with the open slot unchanged, which makes runMenu close the drop-down and draw
    // the same menu afresh.
    const unsigned char keys[] = {keyMenuContext, keyRedraw};
    bindProcedure(keys, 2, menuProcedures().redraw);
}

}  // namespace

// Needs installMenus to have run, since the redraw procedure bound at the end comes from the table
// it fills. The start-up procedures must be registered by then too, or their items are built
// without one.
void buildDefaultMenus() {
    int slot = 0;
    // A menu's place in defaultMenus is its slot, and drawTitles goes through the slots in order,
    // so moving an entry moves its title on the bar.
    for (const DefaultMenu& d : defaultMenus) {
        addMenu(d.title, slot, false);
        for (const DefaultItem& item : d.items)
            addDefaultItem(slot, item);
        // The default items are one column narrower than configured ones.
        Menu* m = menuTable().menu(slot);
        // Started again from 0 because max alone could not make it smaller: a width of 20 left
        // from adding the items would stay 20 even if the widest item now measured 19. placeFor
        // and the key text column both rely on the result, so it is worked out after the last item
        // is in.
        m->width = 0;
        for (const MenuItem& item : m->items)
            m->width = std::max(m->width, itemWidth(item, 0));
        slot++;
    }
    menuTable().configMenu = defaultConfigMenu;
    bindMenuRedraw();
}
