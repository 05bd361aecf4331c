/*
 * Keeps two key tries, one from key sequences to procedures and one from key sequences to dialog
 * codes, and fills them with the defaults. Nearly all bindings pass through bindSequence, whose
 * first byte is a context and not a key: it splits a key name into editor, menu and dialog
 * bindings, or binds a single procedure. Menu bindings share the procedure trie under a leading
 * 253. The dialog defaults go in during static initialization; the others wait for
 * loadStartupBindings, which puts the terminal's own sequences in after the fixed ones.
 */
#include "core/bindings.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/config_error.h"
#include "core/keys.h"

namespace {

// What a binding-tree value points to: the procedure, or while it is not
// built yet only its name (from the procedure table, living for the run).
struct Binding {
    // One of the two fields is set and the other null: bindProcedure refuses a null procedure, and
    // bindUnbuilt stores just a name.
    ProcedurePtr proc;
    const char* unbuiltName;
};

// The binding trie gets this as its deleter, so each value inserted there must be a Binding made
// with new.
void deleteProcedure(KeyTrie::Value v) { delete reinterpret_cast<Binding*>(v); }

// The trie's special answers and 0 are not addresses, so they are sorted out before the cast.
const Binding* bindingOf(KeyTrie::Value answer) {
    if (answer == KeyTrie::prefix || answer == KeyTrie::unbound || answer == 0)
        return nullptr;
    return reinterpret_cast<const Binding*>(answer);
}

void bindUnbuilt(const unsigned char* keys, int n, const char* name) {
    bindingTree().insert(keys, n, reinterpret_cast<KeyTrie::Value>(new Binding{nullptr, name}));
}

// Sorted by name.
constexpr KeyName keyNames[] = {
    {"backspace", "backchar", nullptr, 8},
    {"delete", nullptr, nullptr, dialogkey::deleteKey},
    {"down", "linedown", "nextmenuitem", dialogkey::down},
    {"end", "endline", "lastmenuitem", dialogkey::end},
    {"esc", "altatkey", "nop", dialogkey::esc},
    {"f1", "moveshow", "showhelp", dialogkey::f1},
    {"home", "beginline", "firstmenuitem", dialogkey::home},
    {"left", "backchar", "prevmenu", dialogkey::left},
    {"nothing", "nop", "staymenu", dialogkey::nothing},
    {"pgdn", "pagedown", nullptr, dialogkey::pgdn},
    {"pgup", "pageup", nullptr, dialogkey::pgup},
    {"right", "nextchar", "nextmenu", dialogkey::right},
    {"stab", "prevmark", nullptr, dialogkey::stab},
    {"up", "lineup", "prevmenuitem", dialogkey::up},
};

// Binds keys to the procedure called name when the lookup has it built, or
// to its name when the procedure table has it but not built yet.
bool bindProcedureNamed(const unsigned char* keys, int n, const char* name, ProcedureLookup lookup) {
    // The lookup is asked first because it yields a procedure that can be bound directly; the
    // table serves as fallback for one not built yet.
    ProcedurePtr p = nullptr;
    if (lookup(name, &p)) {
        bindProcedure(keys, n, p);
        return true;
    }
    const ProcedureEntry* entry = findProcedureEntry(name);
    if (!entry)
        return false;
    // The table's own string is stored, not the caller's: name may be a short-lived buffer, such
    // as the one loadAltKeys rewrites for goto1 to goto9.
    bindUnbuilt(keys, n, entry->name);
    return true;
}

// A default binding: the context byte (253 or the placeholder 0), then keys.
void bindDefault(int context, std::initializer_list<int> keys, const char* name,
                 ProcedureLookup lookup) {
    // Room for the context byte plus maxBindingKeys codes; the lists passed in must fit, as the
    // loop below relies on it.
    unsigned char seq[maxBindingKeys + 1];
    int n = 0;
    seq[n++] = static_cast<unsigned char>(context);
    for (int k : keys)
        seq[n++] = static_cast<unsigned char>(k);
    // The result is dropped, so a name that cannot be resolved leaves its keys unbound and loading
    // goes on.
    bindSequence(seq, n, name, lookup);
}

// Keeps the low five bits: 'W' is 0x57, which gives 0x17, or 23.
constexpr int ctrl(char c) { return c & 0x1f; }
constexpr int menu = keyMenuContext;
constexpr int editorOnly = 0;

void loadControlKeys(ProcedureLookup lookup) {
    struct { char key; const char* name; } const keys[] = {
        {'B', "backsubitem"}, {'D', "deletemark"}, {'F', "zoommode"}, {'G', "keymark"},
        {'H', "backchar"},    {'I', "nextmark"},   {'J', "prevpos"},  {'K', "nextpos"},
        {'L', "rewrite"},     {'M', "input"},      {'O', "addfile"},  {'P', "gettopos"},
        {'R', "redo"},        {'T', "record"},     {'U', "undo"},     {'V', "removemode"},
        {'X', "nextsubitem"}, {'Y', "copyselect"},
    };
    for (const auto& k : keys)
        bindDefault(editorOnly, {ctrl(k.key)}, k.name, lookup);
    // Ctrl-W starts two-key sequences, so it has no binding of its own in the table above.
    bindDefault(editorOnly, {ctrl('W'), 'n'}, "addnext", lookup);
    bindDefault(editorOnly, {ctrl('W'), 'p'}, "addprev", lookup);
    bindDefault(editorOnly, {ctrl('W'), ctrl('W')}, "tosubscreen", lookup);
}

void loadKeyNameDefaults(ProcedureLookup lookup) {
    // A key name covers several places at once: Ctrl-A becomes beginline in the editor,
    // firstmenuitem in the menus and the home code in dialogs.
    bindDefault(menu, {ctrl('A')}, "home", lookup);
    bindDefault(menu, {ctrl('E')}, "end", lookup);
    bindDefault(menu, {27, '[', 'B'}, "down", lookup);
    bindDefault(menu, {27, '[', 'A'}, "up", lookup);
    bindDefault(menu, {27, '[', '5', '~'}, "pgup", lookup);
    bindDefault(menu, {27, '[', '6', '~'}, "pgdn", lookup);
    bindDefault(menu, {27, '[', '1', '~'}, "home", lookup);
    bindDefault(menu, {27, '[', '4', '~'}, "end", lookup);
    // The cursor keys as a terminal in application cursor mode sends them,
    // whether or not its description says so.
    bindDefault(menu, {27, 'O', 'A'}, "up", lookup);
    bindDefault(menu, {27, 'O', 'B'}, "down", lookup);
    bindDefault(menu, {27, 'O', 'C'}, "right", lookup);
    bindDefault(menu, {27, 'O', 'D'}, "left", lookup);
}

void loadAltKeys(ProcedureLookup lookup) {
    struct { char key; const char* name; } const keys[] = {
        {'c', "closethis"},     {'=', "fileinfo"},       {'<', "firstfile"},
        {'>', "lastfile"},      {'h', "hidewindow"},     {'z', "zoomwindow"},
        {'p', "pastselect"},    {'\t', "prevmark"},      {'x', "quit"},
        {'.', "repeat"},        {'r', "replace"},        {'S', "saveselect"},
        {'s', "search"},        {'l', "showmarks"},      {'g', "tomark"},
        {'0', "listfiles"},     {'\\', "scrollup"},      {'|', "edscholldown"},
        {'{', "scrollbyte"},    {'}', "scrollbackbyte"}, {']', "scrollbackitem"},
        {';', "uplevel"},       {':', "downlevel"},      {'o', "overview"},
        {'j', "overviewjump"},
    };
    // An Alt key is bound as Escape followed by the character, so Alt-x is 27 120.
    for (const auto& k : keys)
        bindDefault(editorOnly, {27, k.key}, k.name, lookup);
    char name[] = "gotoN";
    for (char d = '1'; d <= '9'; ++d) {
        name[4] = d;
        bindDefault(editorOnly, {27, d}, name, lookup);
    }
    bindDefault(editorOnly, {27, keyLoneEscape}, "altatkey", lookup);
}

void loadEscapeSequences(ProcedureLookup lookup) {
    struct { std::initializer_list<int> keys; const char* name; } const seqs[] = {
        {{27, '[', 'Z'}, "prevmark"},
        {{27, '[', 'C'}, "nextchar"},
        {{27, '[', 'D'}, "backchar"},
        {{27, '[', 'B'}, "linedown"},
        {{27, '[', 'A'}, "lineup"},
        {{27, '[', '2', '5', '~'}, "beginfile"},
        {{27, '[', '2', '6', '~'}, "endfile"},
        {{27, '[', '3', '1', '~'}, "middlepage"},
        {{27, '[', '2', '8', '~'}, "addprev"},
        {{27, '[', '2', '9', '~'}, "addnext"},
        {{27, '[', 27, '['}, "scrollitem"},
    };
    for (const auto& s : seqs)
        bindDefault(editorOnly, s.keys, s.name, lookup);
}

void loadMenuContext(ProcedureLookup lookup) {
    // Here 253 is passed as the first key, since bindSequence drops the context byte for a
    // procedure. The stored sequence is 253 27 91 66, the same one the key name "down" gives in
    // the menu context.
    bindDefault(editorOnly, {menu, 27, '[', 'B'}, "nextmenuitem", lookup);
    bindDefault(editorOnly, {menu, 27, '[', 'A'}, "prevmenuitem", lookup);
    bindDefault(editorOnly, {menu, 27, '[', 'C'}, "nextmenu", lookup);
    bindDefault(editorOnly, {menu, 27, '[', 'D'}, "prevmenu", lookup);
    bindDefault(editorOnly, {menu, 27, keyLoneEscape}, "nop", lookup);
}

// Runs the loader during static initialization. dialogTree builds its trie on the first call, so
// the trie exists by the time entries are inserted.
[[maybe_unused]] const bool dialogDefaultsLoaded = (loadDialogDefaults(), true);

}  // namespace

KeyTrie& bindingTree() {
    static KeyTrie tree(deleteProcedure);
    return tree;
}

KeyTrie& dialogTree() {
    // The values are plain integer codes, so this trie needs no deleter.
    static KeyTrie tree;
    return tree;
}

// Null covers an unbound sequence, a bare prefix and a procedure not built yet;
// unbuiltProcedureName tells the last case from the others.
ProcedurePtr boundProcedure(KeyTrie::Value answer) {
    const Binding* b = bindingOf(answer);
    return b ? b->proc : nullptr;
}

const char* unbuiltProcedureName(KeyTrie::Value answer) {
    const Binding* b = bindingOf(answer);
    return b && !b->proc ? b->unbuiltName : nullptr;
}

void bindProcedure(const unsigned char* keys, int n, ProcedurePtr p) {
    if (p)
        bindingTree().insert(keys, n, reinterpret_cast<KeyTrie::Value>(new Binding{p, nullptr}));
}

// The match is case-sensitive, unlike that of the configuration keywords: "Home" is not found here
// and bindSequence then takes it for a procedure name.
const KeyName* findKeyName(const char* name) {
    for (const KeyName& k : keyNames)
        if (std::strcmp(k.name, name) == 0)
            return &k;
    return nullptr;
}

// Length counts the context byte. For 253 27 91 72 bound to "home", length is 4: beginline goes
// under 27 91 72, firstmenuitem under 253 27 91 72, and the home code into the dialog trie under
// 27 91 72.
int bindSequence(const unsigned char* seq, int length, const char* name, ProcedureLookup lookup) {
    if (!name)
        name = "";
    if (length < 2) {
        configErrorf("No key codes before = %s", name);
        return -1;
    }
    // Must come before the copy, as buf holds only the context byte and maxBindingKeys codes.
    if (length - 1 > maxBindingKeys) {
        configErrorf("More than %d key codes", maxBindingKeys);
        return -1;
    }
    unsigned char buf[maxBindingKeys + 1];
    std::memcpy(buf, seq, static_cast<std::size_t>(length));
    // A single Escape is also the start of every Alt and function key sequence, so it gets the
    // extra code keyLoneEscape: 253 27 becomes 253 27 keyLoneEscape, with length 3.
    if (length == 2 && buf[1] == keyEscape) {
        buf[2] = keyLoneEscape;
        length = 3;
    }
    const unsigned char* keys = buf + 1;
    int count = length - 1;
    // Key names are tried before procedures, so a procedure with the same name as a key cannot be
    // bound through here.
    if (const KeyName* k = findKeyName(name)) {
        if (k->editorProcedure)
            bindProcedureNamed(keys, count, k->editorProcedure, lookup);
        // The menu binding keeps its context byte, hence buf and length here but keys and count
        // for the editor and the dialogs.
        if (k->menuProcedure && buf[0] == keyMenuContext)
            bindProcedureNamed(buf, length, k->menuProcedure, lookup);
        if (k->dialogCode)
            dialogTree().insert(keys, count, k->dialogCode);
        return 0;
    }
    // The context byte is left out, so a procedure binds for the editor unless the key codes
    // themselves start with 253.
    if (!bindProcedureNamed(keys, count, name, lookup)) {
        configErrorf("Unknown procedure %s", name);
        return -1;
    }
    return 0;
}

// Some sequences are loaded twice, such as ESC [ A, but with the same procedures, so the order of
// these calls does not change the outcome.
void loadDefaultBindings(ProcedureLookup lookup) {
    loadControlKeys(lookup);
    loadKeyNameDefaults(lookup);
    loadAltKeys(lookup);
    loadEscapeSequences(lookup);
    loadMenuContext(lookup);
}

void loadTerminfoBindings(CapabilityLookup caps, ProcedureLookup lookup) {
    struct { const char* cap; const char* name; bool menu; } const entries[] = {
        {"kf1", "f1", true},          {"kf2", "dosave", false},     {"kf3", "nextsearch", false},
        {"kf4", "playrecord", false}, {"kf5", "prevfile", false},   {"kf6", "nextfile", false},
        {"kf7", "prevmode", false},   {"kf8", "nextmode", false},   {"kf9", "beginpage", false},
        {"kf10", "endpage", false},   {"kf12", "setselect", false}, {"knp", "pgdn", true},
        {"kpp", "pgup", true},        {"khome", "home", true},      {"kend", "end", true},
        // The cursor keys as described (application mode in most entries).
        {"kcuu1", "up", true},        {"kcud1", "down", true},      {"kcuf1", "right", true},
        {"kcub1", "left", true},
        // Shift-F1 .. Shift-F12 are kf13 .. kf24 (the xterm convention); those
        // with a default binding do what the console's sequences for them do.
        {"kf15", "beginfile", false}, {"kf16", "endfile", false},   {"kf17", "addprev", false},
        {"kf18", "addnext", false},   {"kf19", "middlepage", false},
    };
    for (const auto& c : entries) {
        unsigned char seq[maxBindingKeys + 1];
        // The codes are written from seq[1] on, leaving seq[0] for the context byte.
        int n = caps(c.cap, seq + 1, maxBindingKeys);
        // A capability that is absent or fails to be read is skipped, leaving the fixed defaults
        // in force.
        if (n <= 0)
            continue;
        // Entries that name a key need the menu context, or bindSequence would leave out their
        // menu procedure; entries that name a procedure are for the editor.
        seq[0] = static_cast<unsigned char>(c.menu ? keyMenuContext : editorOnly);
        bindSequence(seq, n + 1, c.name, lookup);
        // The description gives Home and End as the keypad-transmit mode
        // sends them (ESC O H); zub leaves the terminal in its normal cursor
        // mode, where the same keys arrive as ESC [ H.
        const bool cursorModeKey = !std::strcmp(c.cap, "khome") || !std::strcmp(c.cap, "kend");
        // With the context byte in front, seq[2] is the second key code. For ESC O H, n is 3 and
        // 27 79 72 is already bound; changing 79 to 91 binds 27 91 72 as well, so both forms work.
        if (cursorModeKey && n == 3 && seq[1] == 27 && seq[2] == 'O') {
            seq[2] = '[';
            bindSequence(seq, n + 1, c.name, lookup);
        }
    }
}

namespace {
bool startupBindingsDone = false;
} // namespace

void loadStartupBindings(CapabilityLookup caps) {
    // Loading happens once: a later call would lay the defaults over bindings that keys lines have
    // configured since.
    if (startupBindingsDone)
        return;
    startupBindingsDone = true;
    loadDefaultBindings();
    loadTerminfoBindings(caps);
}

bool startupBindingsLoaded() { return startupBindingsDone; }

// Inserts straight into the dialog trie without bindSequence, so the sequences carry no context
// byte and a lone Escape has to spell out keyLoneEscape itself.
void loadDialogDefaults() {
    struct { std::initializer_list<int> keys; int code; } const entries[] = {
        {{13}, dialogkey::enter},
        {{10}, dialogkey::enter},
        {{27, '[', '4', '~'}, dialogkey::end},
        {{27, '[', '1', '~'}, dialogkey::home},
        {{27, '[', 'C'}, dialogkey::right},
        {{27, '[', 'D'}, dialogkey::left},
        {{27, '[', 'Z'}, dialogkey::stab},
        {{27, '[', '3', '~'}, dialogkey::deleteKey},
        {{27, keyLoneEscape}, dialogkey::esc},
        {{27, 'x'}, dialogkey::esc},
        {{ctrl('L')}, 12},
        {{ctrl('H')}, 8},
        {{ctrl('U')}, 21},
        {{'\t'}, 9},
        {{27, 'f'}, dialogkey::altF},
        {{27, 'd'}, dialogkey::altD},
        {{27, 'n'}, dialogkey::altN},
    };
    for (const auto& e : entries) {
        // The longest sequence above has four codes; a longer one must still fit in these eight
        // bytes.
        unsigned char keys[8];
        int n = 0;
        for (int k : e.keys)
            keys[n++] = static_cast<unsigned char>(k);
        dialogTree().insert(keys, n, e.code);
    }
}
