/*
 * Feeds configuration text to the reader and checks both what it prints and what it changes: key
 * bindings, procedure lists, menus, colours, directories, environment variables and option
 * settings. Lines take effect one at a time in file order, and a bad line costs one message while
 * reading goes on. Only too many errors or too many bytes end a file early. All of this state is
 * global, so the fixture clears most of it around each test, and cases that share a test call
 * reset() themselves.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/colours.h"
#include "config/config_directories.h"
#include "core/bindings.h"
#include "core/config_error.h"
#include "core/procedure_lists.h"
#include "core/procedures.h"
#include "core/settings.h"
#include "harness/stand_in_procedures.h"
#include "menus/table/menu_table.h"

namespace {

// Reads text as a configuration file; returns what it printed on the error
// stream.
std::string readText(const std::string& text) {
    // The length is given explicitly, so zero bytes in the text reach the reader. The cast is
    // needed because fmemopen takes a plain pointer; with mode "rb" the text is only read.
    FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    char* out = nullptr;
    size_t outSize = 0;
    FILE* err = open_memstream(&out, &outSize);
    readConfigurationStream(in, err);
    fclose(in);
    // The buffer and size of open_memstream are filled in for certain only after a flush or close,
    // so the stream is closed before they are used. The buffer then belongs to the caller, who
    // frees it.
    fclose(err);
    std::string printed(out, outSize);
    free(out);
    return printed;
}

ProcedurePtr procedureNamed(const char* name) {
    ProcedurePtr p = nullptr;
    findProcedure(name, &p);
    return p;
}

// Looks up the full key sequence; a binding that only ends with these keys does not count.
ProcedurePtr boundTo(std::vector<unsigned char> keys) {
    return boundProcedure(bindingTree().find(keys.data(), static_cast<int>(keys.size())));
}

// A list that was never created gives the same empty result as an empty one.
std::vector<std::string> names(const std::unique_ptr<ProcedureList>& list) {
    std::vector<std::string> out;
    if (list)
        for (ProcedurePtr p : *list)
            out.push_back(procedureName(p));
    return out;
}

class Configuration : public testing::Test {
  protected:
    void SetUp() override {
        installStandInProcedures({"lineup", "nextfile", "prevmenuitem", "quit"});
        reset();
    }
    void TearDown() override { reset(); }
    // Also called between the cases of one test. It unsets the test variables too, so a case that
    // needs one has to set it after this call.
    static void reset() {
        bindingTree().clear();
        startProcedures.reset();
        openProcedures.reset();
        switchProcedures.reset();
        clearMenuTable();
        resetColours();
        resetConfigDirectories();
        clearConfigError();
        for (const char* v : {"ZUBTEST_A", "ZUBTEST_B", "EDITOR"})
            unsetenv(v);
    }
};

// The execute line adds to the same list as call_on_open, which is why quit follows nextfile
// there. Keywords are recognised in either case.
TEST_F(Configuration, ProcedureListsAndBareNames) {
    EXPECT_EQ(readText("call_on_start quit\n"
                       "  nextfile   # a bare name goes to the start list\n"
                       "CALL_ON_OPEN nextfile\n"
                       "execute quit\n"
                       "call_on_switch nextfile\n"),
              "");
    EXPECT_EQ(names(startProcedures), (std::vector<std::string>{"quit", "nextfile"}));
    EXPECT_EQ(names(openProcedures), (std::vector<std::string>{"nextfile", "quit"}));
    EXPECT_EQ(names(switchProcedures), (std::vector<std::string>{"nextfile"}));
}

// Each bad line is reported with its number (or without, where the message
// has none) and reading goes on with the next one.
TEST_F(Configuration, ErrorMessages) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"nosuchproc", "line 2: problem adding procedure nosuchproc\r\n"},
        {"call_on_start", "Miss procedure after call_on_start\r\n"},
        {"call_on_start nosuch", "line 2: problem adding procedure nosuch\r\n"},
        {"call_on_open # only a comment", "Miss procedure after execute\r\n"},
        {"execute nosuch", "line 2: problem adding nosuch\r\n"},
        {"call_on_switch nosuch", "line 2: problem adding nosuch\r\n"},
        {"color nosuch red", "line 2: Don't recognise nosuch\r\n"},
        {"defaultcolor red", "line 2: Missing background after red\r\n"},
        {"context", "line 2: nothing after context\r\n"},
        {"context !", "line 2: nothing after context\r\n"},
        {"datatypedir", "nothing after datatypedir\r\n"},
        {"macrodir", "nothing after macrodir\r\n"},
        {"plugindir", "nothing after plugindir\r\n"},
        {"plugin", "Nothing after plugin\r\n"},
        {"plugin lib.so", "line 2: Can't use plugin: lib.so, zub is compiled with NODL defined\r\n"},
        {"setenv", "line 2: missing argument of setenv\r\n"},
        {"options", "line 2: missing argument of args\r\n"},
        {"keys", "line 2: missing argument of keys\r\n"},
        {"keys 27 91 up", "line 2: Missing =\r\n"},
        {"keys 27 91", "line 2: Missing =\r\n"},
        {"keys 27 =", "line 2: Missing function after = \r\n"},
        {"keys 27 = up down", "line 2: Characters after up\r\n"},
        {"keys 27 = nosuch", "line 2: Unknown procedure nosuch\r\n"},
        {"deletemenu 2 x", "line 2: extra characters x\r\n"},
        {"deletemenuitem 1 2 3", "line 2: extra characters 3\r\n"},
        {"menu", "line 2: missing argument of menu\r\n"},
        {"menu 3 Tools", "line 2: menu string Tools should be surrounded by \"\"\r\n"},
        {"menu \"~Tools", "line 2: missing last \" in \"~Tools\r\n"},
        {"menu \"Tools\"", "line 2: one character in 'Tools' should be prefixed with '~'\r\n"},
        {"menu \"Tools~\"", "line 2: one character after '~' in 'Tools~'\r\n"},
        {"menu \"~Tools\" + x", "line 2: extra characters x\r\n"},
        {"menuitem", "line 2: missing argument of menuitem\r\n"},
        {"menuitem \"~Foo\" = nosuch",
         "line 2: nothing after ~Foo\n"
         "menuitem [menunum] [A-Za-z]*~[a-zA-Z][a-zA-Z]* [menupos]=procedure\n"
         "or menuitem [menunum] LINE [menupos]\r\n"},
        {"menuitem \"~Foo\" 3",
         "line 2: nothing after ~Foo\n"
         "menuitem [menunum] [A-Za-z]*~[a-zA-Z][a-zA-Z]* [menupos]=procedure\n"
         "or menuitem [menunum] LINE [menupos]\r\n"},
        {"menuitem \"~Foo\" \"F5 = quit", "line 2: missing last \" in \"F5 = quit\r\n"},
        {"menuitem \"~Foo\" = quit now", "line 2: characters after quit\r\n"},
        {"menuitem 2 line 4 x", "line 2: extra characters x\r\n"},
        {"menu 30 \"~Late\"", "line 2: menu 30: menus are numbered 0 to 29\r\n"},
        {"menuitem 99999999999 \"~A\" = quit", "line 2: menu 1000000: menus are numbered 0 to 29\r\n"},
        {"menuitem 1 \"~A\" 256 = quit", "line 2: menu 1: a menu holds at most 256 items\r\n"},
        {"deletemenu", "line 2: no menu to delete\r\n"},
        {"deletemenu 4", "line 2: no menu 4 to delete\r\n"},
        {"deletemenuitem 3 0", "line 2: no menu 3 to delete items from\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reset();
        EXPECT_EQ(readText(std::string("# first line\n") + c.line + "\nmacrodir /after\n"), c.message);
        // The line after the bad one must have been obeyed.
        EXPECT_EQ(configDirectories.macroDirectory, "/after");
        // A refused menu line must not leave a half-made menu behind, even when the error is in
        // its last word.
        EXPECT_EQ(menuTable().menuCount, 0);
    }
}

TEST_F(Configuration, KeysBindCodesInAnyNotation) {
    // A key name stands for two procedures, one for the editor and one for menus. Binding it
    // therefore makes two entries: the codes as written, and the same codes with 253 in front for
    // the menu procedure.
    const KeyName* up = findKeyName("up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(readText("KEYS 27 91 65 = up\n"
                       "keys 0x1b,0133 , 0x42 = quit # comment\n"
                       "keys 253 17 = quit\n"),
              "");
    EXPECT_EQ(boundTo({27, 91, 65}), procedureNamed(up->editorProcedure));
    EXPECT_EQ(boundTo({253, 27, 91, 65}), procedureNamed(up->menuProcedure));
    // 0x1b, 0133 and 0x42 are 27, 91 and 66 in hexadecimal and octal, parted by commas or blanks.
    EXPECT_EQ(boundTo({27, 91, 66}), procedureNamed("quit"));
    EXPECT_EQ(boundTo({253, 17}), procedureNamed("quit"));
    // The 253 written in the file is part of the sequence, so 17 alone stays unbound.
    EXPECT_EQ(boundTo({17}), nullptr);
}

// Exactly maxBindingKeys codes are accepted and one more is refused. The message spells out 99, so
// a change of the constant has to be made here too.
TEST_F(Configuration, KeysRefuseMoreCodesThanABindingHolds) {
    std::string codes;
    for (int i = 0; i < maxBindingKeys; i++)
        codes += "1 ";
    EXPECT_EQ(readText("keys " + codes + "= quit\n"), "");
    EXPECT_EQ(readText("keys " + codes + "1 = quit\n"), "line 1: More than 99 key codes\r\n");
}

// The value runs to the comment, with the blanks around it removed and those inside it kept. A
// name without a value removes the variable, and a bare editor line does the same to EDITOR.
TEST_F(Configuration, Environment) {
    setenv("ZUBTEST_B", "old", 1);
    EXPECT_EQ(readText("setenv ZUBTEST_A a b # c\n"
                       "setenv ZUBTEST_B\n"
                       "editor  vi -n  # comment\n"),
              "");
    EXPECT_STREQ(getenv("ZUBTEST_A"), "a b");
    EXPECT_EQ(getenv("ZUBTEST_B"), nullptr);
    EXPECT_STREQ(getenv("EDITOR"), "vi -n");
    EXPECT_EQ(readText("editor\n"), "");
    EXPECT_EQ(getenv("EDITOR"), nullptr);
    // The C library's setenv refuses a name that contains an equals sign, and that failure is
    // reported.
    EXPECT_EQ(readText("setenv A=B c\n"), "line 1: can't set environment variable A=B\r\n");
}

// Each context line decides alone whether the lines after it are obeyed;
// while they are skipped even bad lines stay silent.
TEST_F(Configuration, ContextLines) {
    setenv("ZUBTEST_A", "xterm", 1);
    // A name alone asks whether the variable is set; with a word after it the whole value must
    // match, so "xter" does not match "xterm". An exclamation mark, with or without a blank after
    // it, turns the answer round. In the last case the first context fails, yet the second is
    // still read and switches obedience on again.
    const struct {
        const char* context;
        bool obeyed;
    } cases[] = {
        {"context ZUBTEST_A", true},          {"context ZUBTEST_B", false},
        {"context ZUBTEST_A xterm", true},    {"context ZUBTEST_A xterm # c", true},
        {"context ZUBTEST_A vt100", false},   {"context ZUBTEST_A xter", false},
        {"context !ZUBTEST_B", true},         {"context ! ZUBTEST_A", false},
        {"context !ZUBTEST_A vt100", true},   {"context !ZUBTEST_A xterm", false},
        {"CONTEXT ZUBTEST_B\ncontext !ZUBTEST_B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        reset();
        // reset() has just unset the variable, so it is set anew for each case.
        setenv("ZUBTEST_A", "xterm", 1);
        // Two probes follow the context line: the directory shows whether good lines are obeyed,
        // and the unknown procedure whether bad ones are reported.
        std::string printed = readText(std::string(c.context) + "\nmacrodir /on\nnosuchproc\n");
        EXPECT_EQ(configDirectories.macroDirectory == "/on", c.obeyed);
        EXPECT_EQ(printed.empty(), !c.obeyed);
    }
}

TEST_F(Configuration, DirectoriesAndColours) {
    EXPECT_EQ(readText("datatypedir /usr/share/types  # where the dialogs start\n"
                       "plugindir /opt/plugins\n"
                       "color text red blue bold\n"
                       "defaultcolor yellow black\n"),
              "");
    EXPECT_EQ(configDirectories.datatypeDirectory, "/usr/share/types");
    EXPECT_EQ(configDirectories.pluginDirectory, "/opt/plugins");
    EXPECT_EQ(colourElement(ColourElement::text).foreground, colourNumber("red"));
    EXPECT_EQ(defaultForeground(), colourNumber("yellow"));
    // The path has 301 characters; it is cut to the capacity without a message.
    EXPECT_EQ(readText("datatypedir /" + std::string(300, 'd') + "\n"), "");
    EXPECT_EQ(configDirectories.datatypeDirectory.size(), datatypeDirectoryCapacity);
}

// The labels of a menu's items, "-" for a separator.
std::vector<std::string> labels(int slot) {
    std::vector<std::string> out;
    // A slot without a menu gives an empty list instead of a crash.
    if (const Menu* m = menuTable().menu(slot))
        for (const MenuItem& item : m->items)
            out.push_back(item.separator() ? "-" : item.label);
    return out;
}

// Each line changes the table at once, so later lines see what earlier ones
// made: numbers left out mean the menu named last and the end.
TEST_F(Configuration, MenuLinesChangeTheTableInOrder) {
    EXPECT_EQ(readText("menu 3 \"~Extra\" +\n"
                       "menu \"E~xtra\"\n"
                       "menuitem \"~Quit now\" \"F10\" 2 + = quit\n"
                       "menuitem 3 line 1\n"
                       "menuitem \"~Next\"=nextfile\n"
                       "menuitem \"~Up\" 0 + = lineup\n"
                       "menuitem \"U~p\" 0 = lineup\n"
                       "deletemenuitem 1\n"
                       "deletemenuitem 4 0\n"
                       "menuitem 6 \"~Far\" = quit\n"
                       "deletemenu 3\n"
                       "deletemenu\n"),
              "");
    const MenuTable& t = menuTable();
    // The count covers the slots up to the last menu, including the empty ones before it, so a
    // single menu in slot 3 gives 4.
    ASSERT_EQ(t.menuCount, 4);
    EXPECT_EQ(t.menu(0), nullptr);
    EXPECT_EQ(t.menu(2), nullptr);
    const Menu* extra = t.menu(3);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->title, "Extra");
    EXPECT_EQ(extra->hotkey, 'x');
    EXPECT_EQ(labels(3), (std::vector<std::string>{"-", "Quit now"}));
    EXPECT_EQ(extra->items[1].keytext, "F10");
    EXPECT_EQ(extra->items[1].proc, procedureNamed("quit"));
    // Menu 6, made by its item line as "menu6", was deleted last; the
    // menu lines name none since.
    EXPECT_EQ(t.configMenu, 6);
}
// A physical line longer than the buffer is read in pieces, each a line of
// its own; junk bytes are words like any other.
TEST_F(Configuration, LongLinesAndJunk) {
    std::string longName(configLineCapacity + 10, 'x');
    std::string printed = readText("macrodir /" + longName + "\nmacrodir /next\n");
    EXPECT_EQ(printed, "line 2: problem adding procedure " + std::string(21, 'x') + "\r\n");
    EXPECT_EQ(configDirectories.macroDirectory, "/next");
    // The length is passed because the string would otherwise end at its first zero byte.
    std::string junk("\x01\xff\x00keys\x00\r\n\t# \x80", 13);
    EXPECT_NE(readText(junk).find("line 1: problem adding procedure \x01\xff"), std::string::npos);
}

// Options are parsed as the command line is, and the program's own file
// arguments stay where they were.
TEST_F(Configuration, OptionsLinesSetWhatTheCommandLineSets) {
    // These values are saved because the options line changes the real settings, which the fixture
    // does not restore. -b concerns two of them, the size given and the size in use.
    const bool savedTest = settings.alwaysTestSize;
    const int savedGiven = settings.diskBlockSizeGiven, savedSize = settings.diskBlockSize;
    const int savedNext = settings.nextFileArgument;
    EXPECT_EQ(readText("options -w -b 4096 # comment\n"), "");
    EXPECT_TRUE(settings.alwaysTestSize);
    EXPECT_EQ(settings.diskBlockSizeGiven, 4096);
    EXPECT_EQ(settings.nextFileArgument, savedNext);
    // One word more than the 31 allowed is refused with a message.
    std::string many = "options";
    for (int i = 0; i < 32; i++)
        many += " -w";
    EXPECT_EQ(readText(many + "\n"), "line 1: more than 31 words after options\r\n");
    // Key configuration takes the remaining arguments of the command line, so in a file -k is
    // refused and the index stays 0.
    EXPECT_EQ(readText("options -w -k bindings\n"), "line 1: -k works only on the command line\r\n");
    EXPECT_EQ(settings.keyConfigIndex, 0);
    settings.alwaysTestSize = savedTest;
    settings.diskBlockSizeGiven = savedGiven;
    settings.diskBlockSize = savedSize;
}

// A file of nothing but errors (a binary file named by mistake) is given up
// after a bounded number of complaints, and nothing after them is obeyed.
TEST_F(Configuration, TooManyErrorsSkipTheRest) {
    // Each line is bad, so line numbers and error counts agree: the last complaint is about line
    // configErrorLimit and the closing message follows it directly. The valid binding at the end
    // must have no effect.
    std::string text;
    for (int i = 1; i <= configErrorLimit + 10; i++)
        text += "nosuch" + std::to_string(i) + "\n";
    const std::string printed = readText(text + "keys 0x0f = quit\n");
    const std::string last = "line " + std::to_string(configErrorLimit) + ": problem adding procedure nosuch" +
                             std::to_string(configErrorLimit) + "\r\n";
    EXPECT_NE(printed.find(last + "too many errors, rest of the file skipped\r\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("line " + std::to_string(configErrorLimit + 1) + ":"), std::string::npos);
    EXPECT_EQ(boundTo({0x0f}), nullptr);
}

// Up to the size limit everything is read; a line past it is not.
TEST_F(Configuration, ReadingStopsAtTheSizeLimit) {
    const std::string binding = "keys 0x0f = quit\n";
    // Filler that, together with the binding, comes to exactly configSizeLimit bytes. It is one
    // long comment read in pieces, and since it consists of # throughout, each piece is a comment
    // again and prints nothing.
    std::string upToLimit(configSizeLimit - binding.size(), '#');
    upToLimit.back() = '\n';
    EXPECT_EQ(readText(upToLimit + binding), "");
    EXPECT_EQ(boundTo({0x0f}), procedureNamed("quit"));
    reset();
    // One extra newline pushes the end of the binding one byte past the limit, and the binding is
    // then not obeyed.
    EXPECT_EQ(readText(upToLimit + "\n" + binding),
              "more than " + std::to_string(configSizeLimit) + " bytes, rest of the file skipped\r\n");
    EXPECT_EQ(boundTo({0x0f}), nullptr);
}

// Streams without an end: zeros give empty lines up to the size limit,
// random bytes give errors up to the error limit.
TEST_F(Configuration, EndlessStreamsEnd) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(device);
        FILE* in = fopen(device, "rb");
        ASSERT_NE(in, nullptr);
        char* out = nullptr;
        size_t outSize = 0;
        FILE* err = open_memstream(&out, &outSize);
        readConfigurationStream(in, err);
        fclose(in);
        fclose(err);
        const std::string printed(out, outSize);
        free(out);
        // The messages for both limits end in the same words, so one check serves either device.
        const bool ended = printed.ends_with("rest of the file skipped\r\n");
        // Random bytes can print a lot, so a failure shows only the last 200 bytes.
        EXPECT_TRUE(ended) << printed.substr(printed.size() > 200 ? printed.size() - 200 : 0);
    }
}

TEST(ShippedConfiguration, ReadsWithoutErrors) {
    FILE* in = fopen(ZUB_SOURCE_DIR "/data/zubrc", "rb");
    ASSERT_NE(in, nullptr);
    char* out = nullptr;
    size_t outSize = 0;
    FILE* err = open_memstream(&out, &outSize);
    readConfigurationStream(in, err);
    fclose(in);
    fclose(err);
    EXPECT_EQ(std::string(out, outSize), "");
    free(out);
}

} // namespace
