// The global key trees and the bindings in them.
//
// The binding tree maps key sequences to procedures; its values are owned
// ProcedurePtr objects. Sequences that start with 253 (keyMenuContext) apply
// only inside an opened menu, whose loop feeds 253 ahead of the keys. The
// dialog tree maps terminal sequences to the logical keys of dialogs. Both
// live for the whole run.
#pragma once

#include <cstdint>

#include "core/key_trie.h"
#include "core/procedure.h"
#include "core/procedures.h"

// Logical keys of the dialogs (values of the dialog tree); other keys keep
// their byte value (8 backspace, 9 tab, 12 redraw, 21 Ctrl-U).
namespace dialogkey {
inline constexpr int enter = 4081;
inline constexpr int right = 4082;
inline constexpr int left = 4083;
inline constexpr int home = 4084;
inline constexpr int end = 4085;
inline constexpr int pgdn = 4086;
inline constexpr int pgup = 4087;
inline constexpr int altF = 4088;
inline constexpr int altD = 4089;
inline constexpr int altN = 65296;
inline constexpr int down = 65297;
inline constexpr int up = 65298;
inline constexpr int deleteKey = 65299;
inline constexpr int stab = 65301;
inline constexpr int nothing = 65302;
inline constexpr int esc = 65303;
inline constexpr int f1 = 65304;
}  // namespace dialogkey

// Most keys of one binding after the context byte; with the context byte the
// buffers hold 100 bytes.
inline constexpr int maxBindingKeys = 99;

KeyTrie& bindingTree();
KeyTrie& dialogTree();

// The procedure a binding-tree answer (feed or find) designates; null for
// prefix, unbound, a null binding and a procedure not built yet.
ProcedurePtr boundProcedure(KeyTrie::Value answer);
// The name of the procedure a binding names when that procedure is not
// built yet (the key says so instead of ringing); null for every other answer.
const char* unbuiltProcedureName(KeyTrie::Value answer);
// Binds keys[0..n-1] in the binding tree to p; nothing when p is null.
void bindProcedure(const unsigned char* keys, int n, ProcedurePtr p);

// How bindSequence finds a procedure by name: returns 1 and sets *out when
// found, 0 otherwise (findProcedure's contract).
using ProcedureLookup = int (*)(const char* name, ProcedurePtr* out);

// One of the fourteen key names and what binding a sequence to it does.
struct KeyName {
    const char* name;
    const char* editorProcedure;  // null: no editor binding
    const char* menuProcedure;    // null: no menu binding
    int dialogCode;               // 0: no dialog binding
};
// The key name called name (case-sensitive), or null.
const KeyName* findKeyName(const char* name);

// Binds seq[1..length-1] (seq[0] is the context byte: 253, or any other value
// as a placeholder) to a key name or a procedure. A lone Escape as the keys
// becomes Escape, lone-escape. A key name binds the keys in the binding tree
// to its editor procedure, the keys with 253 ahead to its menu procedure
// (only when seq[0] is 253) and the keys in the dialog tree to its code. Any
// other name is looked up as a procedure and bound in the binding tree (a
// name in the table whose procedure is not built yet is bound to that name,
// see unbuiltProcedureName). Returns 0; -1 with
// the configuration error text set when the name is unknown, no key is given
// or there are more than 99 keys (the trees are then unchanged).
int bindSequence(const unsigned char* seq, int length, const char* name,
                 ProcedureLookup lookup = findProcedure);

// How the terminal's key strings are found: copies the string capability
// capname into out (at most max bytes) and returns its length; 0 when the
// terminal lacks it; -1 with the configuration error text set when capname
// is no string capability (Screen::capability).
using CapabilityLookup = int (*)(const char* capname, unsigned char* out, int max);

// The bindings that exist before the configuration file's, but for the
// terminal's function keys.
void loadDefaultBindings(ProcedureLookup lookup = findProcedure);
// The function keys, Home and End as the terminal describes them (through
// caps); absent capabilities are skipped.
void loadTerminfoBindings(CapabilityLookup caps, ProcedureLookup lookup = findProcedure);
// Start-up loads the default bindings and then the terminal's function keys
// once, before the configuration file is read, so that the file's bindings
// replace them. Later calls do nothing.
void loadStartupBindings(CapabilityLookup caps);
bool startupBindingsLoaded();
// The dialog tree's own defaults (loaded before main).
void loadDialogDefaults();
