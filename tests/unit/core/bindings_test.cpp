// The default, function-key and configured bindings, looked up the way the key
// loops do. Procedures are found through a stand-in lookup that gives every
// name a distinct pointer value (never called), so the trees can be read
// back as procedure names.
#include "core/bindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/config_error.h"
#include "harness/stand_in_procedures.h"

namespace {

using Seq = std::vector<unsigned char>;

std::vector<std::string>& procedureNames() {
    static std::vector<std::string> names;
    return names;
}

// Every name is a procedure except "nosuch"; "unbuilt" exists without code.
int fakeLookup(const char* name, ProcedurePtr* out) {
    *out = nullptr;
    if (std::strcmp(name, "nosuch") == 0)
        return 0;
    if (std::strcmp(name, "unbuilt") == 0)
        return 1;
    auto& names = procedureNames();
    std::size_t i = 0;
    while (i < names.size() && names[i] != name)
        ++i;
    if (i == names.size())
        names.push_back(name);
    *out = standInProcedure(i);
    return 1;
}

// The procedure name a binding-tree answer stands for, or a description.
std::string nameOf(KeyTrie::Value answer) {
    if (answer == KeyTrie::prefix)
        return "(prefix)";
    if (answer == KeyTrie::unbound)
        return "(unbound)";
    ProcedurePtr p = boundProcedure(answer);
    for (std::size_t i = 0; i < procedureNames().size(); ++i)
        if (p == standInProcedure(i))
            return procedureNames()[i];
    return "(unknown pointer)";
}

std::string bound(const Seq& keys) {
    return nameOf(bindingTree().find(keys.data(), static_cast<int>(keys.size())));
}

KeyTrie::Value dialogCode(const Seq& keys) {
    return dialogTree().find(keys.data(), static_cast<int>(keys.size()));
}

int bind(const Seq& seq, const char* name) {
    return bindSequence(seq.data(), static_cast<int>(seq.size()), name, fakeLookup);
}

class Bindings : public testing::Test {
  protected:
    void SetUp() override {
        bindingTree().clear();
        dialogTree().clear();
        loadDialogDefaults();
        clearConfigError();
    }
    void TearDown() override {
        bindingTree().clear();
        dialogTree().clear();
        loadDialogDefaults();
    }
};

constexpr unsigned char M = 253;    // menu context
constexpr unsigned char LE = 254;   // lone Escape
constexpr unsigned char ESC = 27;

struct Expect {
    Seq keys;
    const char* name;
};

void expectBindings(const std::vector<Expect>& table) {
    for (const Expect& e : table) {
        SCOPED_TRACE(testing::PrintToString(e.keys));
        EXPECT_EQ(bound(e.keys), e.name);
    }
}

TEST_F(Bindings, DefaultBindingsInEditorAndMenu) {
    loadDefaultBindings(fakeLookup);
    expectBindings({
        {{2}, "backsubitem"},
        {{8}, "backchar"},
        {{9}, "nextmark"},
        {{12}, "rewrite"},
        {{13}, "input"},
        {{23, 'n'}, "addnext"},
        {{23, 'p'}, "addprev"},
        {{23, 23}, "tosubscreen"},
        {{23}, "(prefix)"},
        {{1}, "beginline"},
        {{M, 1}, "firstmenuitem"},
        {{5}, "endline"},
        {{M, 5}, "lastmenuitem"},
        {{ESC, '[', 'A'}, "lineup"},
        {{ESC, '[', 'B'}, "linedown"},
        {{ESC, '[', 'C'}, "nextchar"},
        {{ESC, '[', 'D'}, "backchar"},
        {{M, ESC, '[', 'A'}, "prevmenuitem"},
        {{M, ESC, '[', 'B'}, "nextmenuitem"},
        {{M, ESC, '[', 'C'}, "nextmenu"},
        {{M, ESC, '[', 'D'}, "prevmenu"},
        {{ESC, '[', '5', '~'}, "pageup"},
        {{ESC, '[', '6', '~'}, "pagedown"},
        {{M, ESC, '[', '5', '~'}, "(unbound)"},  // pgup has no menu binding
        {{ESC, '[', '1', '~'}, "beginline"},
        {{ESC, '[', '4', '~'}, "endline"},
        {{M, ESC, '[', '1', '~'}, "firstmenuitem"},
        {{M, ESC, '[', '4', '~'}, "lastmenuitem"},
        {{ESC, '[', '2', '5', '~'}, "beginfile"},
        {{ESC, '[', '2', '6', '~'}, "endfile"},
        {{ESC, '[', '3', '1', '~'}, "middlepage"},
        {{ESC, '[', 'Z'}, "prevmark"},
        {{ESC, '[', ESC, '['}, "scrollitem"},
        {{ESC, 'x'}, "quit"},
        {{ESC, 'S'}, "saveselect"},
        {{ESC, 's'}, "search"},
        {{ESC, 9}, "prevmark"},
        {{ESC, '0'}, "listfiles"},
        {{ESC, '1'}, "goto1"},
        {{ESC, '9'}, "goto9"},
        {{ESC, '|'}, "edscholldown"},
        {{ESC, LE}, "altatkey"},
        {{M, ESC, LE}, "nop"},
        {{ESC}, "(prefix)"},
        {{ESC, '['}, "(prefix)"},
    });
    // Escape has more than ten children: the array form serves them all.
    EXPECT_EQ(bound({ESC, 'c'}), "closethis");
    EXPECT_EQ(bound({ESC, ':'}), "downlevel");
}

TEST_F(Bindings, KeyNamesAddDialogCodes) {
    loadDefaultBindings(fakeLookup);
    struct {
        Seq keys;
        KeyTrie::Value code;
    } const table[] = {
        {{13}, dialogkey::enter},     {{10}, dialogkey::enter},
        {{ESC, '[', 'A'}, dialogkey::up}, {{ESC, '[', 'B'}, dialogkey::down},
        {{ESC, '[', 'C'}, dialogkey::right}, {{ESC, '[', '5', '~'}, dialogkey::pgup},
        {{1}, dialogkey::home},       {{5}, dialogkey::end},
        {{ESC, '[', '3', '~'}, dialogkey::deleteKey}, {{ESC, LE}, dialogkey::esc},
        {{ESC, 'x'}, dialogkey::esc}, {{ESC, 'n'}, dialogkey::altN},
        {{12}, 12},                   {{9}, 9},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(testing::PrintToString(e.keys));
        EXPECT_EQ(dialogCode(e.keys), e.code);
    }
}

// The key strings of xterm-256color's terminfo entry, as a terminal
// description would give them.
int xtermCapability(const char* capname, unsigned char* out, int max) {
    static const std::map<std::string, std::string> strings = {
        {"kf1", "\033OP"},    {"kf2", "\033OQ"},    {"kf3", "\033OR"},    {"kf4", "\033OS"},
        {"kf5", "\033[15~"},  {"kf6", "\033[17~"},  {"kf7", "\033[18~"},  {"kf8", "\033[19~"},
        {"kf9", "\033[20~"},  {"kf10", "\033[21~"}, {"kf12", "\033[24~"}, {"knp", "\033[6~"},
        {"kpp", "\033[5~"},   {"khome", "\033OH"}, {"kend", "\033OF"},
        {"kcuu1", "\033OA"},  {"kcud1", "\033OB"}, {"kcuf1", "\033OC"}, {"kcub1", "\033OD"},
        {"kf13", "\033[1;2P"}, {"kf15", "\033[1;2R"}, {"kf16", "\033[1;2S"}, {"kf17", "\033[15;2~"},
        {"kf18", "\033[17;2~"}, {"kf19", "\033[18;2~"}, {"kf20", "\033[19;2~"},
    };
    auto it = strings.find(capname);
    if (it == strings.end() || int(it->second.size()) > max)
        return 0;
    std::memcpy(out, it->second.data(), it->second.size());
    return int(it->second.size());
}

TEST_F(Bindings, FunctionKeysOfTheTerminalDescription) {
    loadDefaultBindings(fakeLookup);
    loadTerminfoBindings(xtermCapability, fakeLookup);
    expectBindings({
        {{ESC, '[', '1', '5', '~'}, "prevfile"},  // kf5
        {{ESC, '[', '1', '7', '~'}, "nextfile"},  // kf6
        {{ESC, 'O', 'Q'}, "dosave"},              // kf2
        {{ESC, '[', '2', '1', '~'}, "endpage"},   // kf10
        {{ESC, '[', '2', '4', '~'}, "setselect"}, // kf12
        {{ESC, 'O', 'P'}, "moveshow"},            // kf1 as f1
        {{M, ESC, 'O', 'P'}, "showhelp"},
        {{ESC, '[', '6', '~'}, "pagedown"},       // knp
        {{ESC, '[', '5', '~'}, "pageup"},         // kpp
        {{ESC, '[', 'B'}, "linedown"},
        {{ESC, '[', '1', '~'}, "beginline"},
        {{ESC, '[', '4', '~'}, "endline"},
        // Home and End in keypad-transmit and in normal cursor mode.
        {{ESC, 'O', 'H'}, "beginline"},
        {{ESC, '[', 'H'}, "beginline"},
        {{ESC, 'O', 'F'}, "endline"},
        {{ESC, '[', 'F'}, "endline"},
        {{M, ESC, '[', 'H'}, "firstmenuitem"},
        // Cursor keys in application mode, in the editor and in menus.
        {{ESC, 'O', 'A'}, "lineup"},
        {{ESC, 'O', 'B'}, "linedown"},
        {{ESC, 'O', 'C'}, "nextchar"},
        {{ESC, 'O', 'D'}, "backchar"},
        {{M, ESC, 'O', 'C'}, "nextmenu"},
        {{M, ESC, 'O', 'A'}, "prevmenuitem"},
        // Shift-F3 .. Shift-F7; Shift-F1 and Shift-F8 have no default.
        {{ESC, '[', '1', ';', '2', 'R'}, "beginfile"},
        {{ESC, '[', '1', ';', '2', 'S'}, "endfile"},
        {{ESC, '[', '1', '5', ';', '2', '~'}, "addprev"},
        {{ESC, '[', '1', '7', ';', '2', '~'}, "addnext"},
        {{ESC, '[', '1', '8', ';', '2', '~'}, "middlepage"},
        {{ESC, '[', '1', ';', '2', 'P'}, "(unbound)"},
        {{ESC, '[', '1', '9', ';', '2', '~'}, "(unbound)"},
    });
    Seq left = {ESC, 'O', 'D'};
    EXPECT_EQ(dialogCode(left), dialogkey::left);
    Seq f1 = {ESC, 'O', 'P'};
    EXPECT_EQ(dialogCode(f1), dialogkey::f1);
}

TEST_F(Bindings, ProcedureNamesAndErrors) {
    EXPECT_EQ(bind({0, 1, 2, 3}, "search"), 0);
    EXPECT_EQ(bound({1, 2, 3}), "search");
    EXPECT_EQ(bind({0, 1, 2}, "replace"), 0);  // drops 1 2 3
    EXPECT_EQ(bound({1, 2, 3}), "(unbound)");
    EXPECT_EQ(bind({0, 1, 2, 3}, "search"), 0);  // drops 1 2
    EXPECT_EQ(bound({1, 2}), "(prefix)");

    EXPECT_EQ(bind({0, 7}, "nosuch"), -1);
    EXPECT_STREQ(configError(), "Unknown procedure nosuch");
    EXPECT_EQ(bound({7}), "(unbound)");
    // A known procedure that is not built yet binds nothing, silently.
    EXPECT_EQ(bind({0, 7}, "unbuilt"), 0);
    EXPECT_EQ(bound({7}), "(unbound)");
    // The context byte never becomes part of a procedure binding; a menu-only
    // binding carries 253 among its keys.
    EXPECT_EQ(bind({M, 4}, "quit"), 0);
    EXPECT_EQ(bound({4}), "quit");
    EXPECT_EQ(bind({0, M, 4}, "nop"), 0);
    EXPECT_EQ(bound({M, 4}), "nop");
    EXPECT_EQ(bindingTree().bindingCount(), 3);
}

TEST_F(Bindings, LoneEscapeBecomesEscapeLoneEscape) {
    EXPECT_EQ(bind({0, ESC}, "quit"), 0);
    EXPECT_EQ(bound({ESC, LE}), "quit");
    EXPECT_EQ(bound({ESC}), "(prefix)");
    EXPECT_EQ(bind({M, ESC}, "esc"), 0);
    EXPECT_EQ(bound({ESC, LE}), "altatkey");
    EXPECT_EQ(bound({M, ESC, LE}), "nop");
}

TEST_F(Bindings, KeyNameBindsOnlyWhereItHasABinding) {
    Seq keys = {ESC, 'O', 'B'};
    // With the placeholder context only editor and dialog bindings are made.
    EXPECT_EQ(bind({0, ESC, 'O', 'B'}, "down"), 0);
    EXPECT_EQ(bound(keys), "linedown");
    EXPECT_EQ(bound({0, ESC, 'O', 'B'}), "(unbound)");
    EXPECT_EQ(bound({M, ESC, 'O', 'B'}), "(unbound)");
    EXPECT_EQ(dialogCode(keys), dialogkey::down);
    EXPECT_EQ(bind({M, ESC, 'O', 'B'}, "down"), 0);
    EXPECT_EQ(bound({M, ESC, 'O', 'B'}), "nextmenuitem");
    // delete is a dialog key only.
    EXPECT_EQ(bind({M, 127}, "delete"), 0);
    EXPECT_EQ(bound({127}), "(unbound)");
    EXPECT_EQ(bound({M, 127}), "(unbound)");
    EXPECT_EQ(dialogCode({127}), dialogkey::deleteKey);
    // Key names match case-sensitively: "Down" is taken as a procedure name.
    EXPECT_EQ(bind({M, 126}, "Down"), 0);
    EXPECT_EQ(bound({126}), "Down");
    EXPECT_EQ(dialogCode({126}), KeyTrie::unbound);
    EXPECT_EQ(findKeyName("down")->dialogCode, dialogkey::down);
    EXPECT_EQ(findKeyName("DOWN"), nullptr);
}

TEST_F(Bindings, AtMostNinetyNineKeys) {
    std::vector<unsigned char> seq(1000, 'a');
    seq[0] = 0;
    EXPECT_EQ(bindSequence(seq.data(), 100, "search", fakeLookup), 0);  // 99 keys
    EXPECT_EQ(bindingTree().bindingCount(), 1);
    seq[1] = 'b';
    for (int length : {101, 1000}) {
        EXPECT_EQ(bindSequence(seq.data(), length, "search", fakeLookup), -1) << length;
        EXPECT_STREQ(configError(), "More than 99 key codes");
    }
    EXPECT_EQ(bindSequence(seq.data(), 1000, "down", fakeLookup), -1);
    EXPECT_EQ(bindingTree().bindingCount(), 1);
    EXPECT_EQ(bindSequence(seq.data(), 1, "search", fakeLookup), -1);
    EXPECT_EQ(bindSequence(seq.data(), 0, "search", fakeLookup), -1);
    EXPECT_EQ(bindingTree().bindingCount(), 1);
}

}  // namespace

// A name the procedure table holds without a procedure yet is bound to its
// name, for the key to say so; a name it lacks stays unknown.
TEST_F(Bindings, NameNotBuiltYetIsBoundToItsName) {
    static const ProcedureEntry table[] = {{"later", nullptr}, {"ready", standInProcedure(0)}};
    installBuiltinProcedures(table);
    EXPECT_EQ(bindSequence(Seq{0, 1}.data(), 2, "later"), 0);
    EXPECT_EQ(bindSequence(Seq{0, 2}.data(), 2, "ready"), 0);
    EXPECT_EQ(bindSequence(Seq{0, 3}.data(), 2, "nosuch"), -1);
    const KeyTrie::Value later = bindingTree().find(Seq{1}.data(), 1);
    EXPECT_EQ(boundProcedure(later), nullptr);
    EXPECT_STREQ(unbuiltProcedureName(later), "later");
    const KeyTrie::Value ready = bindingTree().find(Seq{2}.data(), 1);
    EXPECT_EQ(boundProcedure(ready), standInProcedure(0));
    EXPECT_EQ(unbuiltProcedureName(ready), nullptr);
    EXPECT_EQ(unbuiltProcedureName(KeyTrie::unbound), nullptr);
    installBuiltinProcedures({});
}
