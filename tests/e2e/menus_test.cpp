// Every item of the default menu bar through the real binary: opened by its
// menu's Alt key and chosen by its hot letter, it runs its procedure, seen
// by the dialog, the question, the message or the move that procedure
// makes. One row a menu item, each an end-to-end case built here on a file
// of 2000 letters.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/e2e_case.h"

namespace {

struct ItemCase {
    const char* name;    // the test's name: the menu, then the procedure
    const char* menu;    // the menu's Alt letter
    const char* item;    // the item's hot letter as a key
    const char* before;  // keys typed first, to give the procedure something to do
    std::vector<std::string> expect;
    const char* after = "";  // keys typed after the item, when its effect shows later
};

// Where the cursor and the screen are after a page down and a move to the
// second item of the second row: the screen starts at 396, the cursor is
// on 415 (22 data rows of 18 bytes below the bar).
constexpr const char* movedIn = "<PgDn><Down><Right><wait:@-1 00415>";

// A second editor, Untitled1, shown alone; or the file shown alone with
// Untitled1 hidden after it.
constexpr const char* untitledAlone = "<M-f>n<wait:@23 Untitled1><M-z><wait:!$RUN/in>";
constexpr const char* inAlone = "<M-f>n<wait:@23 Untitled1><F5><M-z><wait:!Untitled1>";

const ItemCase items[] = {
    {"File_emptyfile", "f", "n", "", {"@-1 Untitled1 00001"}},
    {"File_addfile", "f", "o", "", {"Open file"}},
    {"File_selectdisk", "f", "d", "", {"Select drive and Press Enter"}},
    {"File_filedata", "f", "f", "", {"$RUN/in", "  Ok  "}},
    {"File_checkchanged", "f", "m", "", {"@-1 Unmodified"}},
    {"File_dosave", "f", "s", "", {"@-1 Nothing to save"}},
    {"File_saveas", "f", "a", "", {"Save as"}},
    {"File_suspend", "f", "h", "", {"exit to return to zub"}},
    {"Edit_undo", "e", "u", "Z<wait:@1 00000 5A>", {"@1 00000 41"}},
    {"Edit_redo", "e", "r", "Z<wait:@1 00000 5A><C-u><wait:@1 00000 41>", {"@1 00000 5A"}},
    {"Edit_setselect", "e", "s", "", {"@-1 Pasted 2 bytes"}, "<Right><M-e>c<M-e>p"},
    {"Edit_copyselect", "e", "c", "", {"@-1 No selection"}},
    {"Edit_pastselect", "e", "p", "", {"@-1 Nothing to past"}},
    {"Edit_saveselect", "e", "a", "", {"@-1 No selection"}},
    {"Edit_replace", "e", "e", "", {"Replace:"}},
    {"Edit_repeat", "e", "n", "", {"How often?"}},
    {"Edit_extend", "e", "x", "", {"Extention"}},
    {"Edit_truncate", "e", "t", "", {"@-1 Delete everything after cursor? (y/N/c)"}},
    {"Edit_saveshown", "e", "v", "", {"@-1 No selection"}},
    {"Edit_readshown", "e", "h", "", {"Insert file in shown datatype"}},
    {"Edit_toclipboard", "e", "o", "", {"@-1 No selection"}},
    {"Edit_pastclipboard", "e", "f", "", {"@-1 can't openclipboard"}},
    {"Edit_editdata", "e", "d", "", {"@-1 No selection"}},
    {"Edit_input", "e", "i", "", {"00000:  A"}},
    {"Move_search", "m", "s", "", {"Find:", "!Replace:"}},
    {"Move_nextsearch", "m", "n", "", {"@-1 No previous search"}},
    {"Move_gotolastsearchpos", "m", "o", "<Right><Right><wait:@-1 00002>", {"@-1 00000"}},
    {"Move_gettopos", "m", "p", "", {"[x] Edge file"}},
    {"Move_nextitem", "m", "x", "", {"@-1 00001"}},
    {"Move_backitem", "m", "a", "<Right><wait:@-1 00001>", {"@-1 00000"}},
    {"Move_beginfile", "m", "b", movedIn, {"@-1 00000"}},
    {"Move_endfile", "m", "e", "", {"@-1 01999"}},
    {"Move_beginpage", "m", "i", movedIn, {"@-1 00397"}},
    {"Move_endpage", "m", "d", movedIn, {"@-1 00775"}},
    {"Move_middlepage", "m", "<Space>", movedIn, {"@-1 00577"}},
    {"Move_prevpos", "m", "m", "<PgDn><wait:@-1 00396>", {"@-1 00000"}},
    {"Move_nextpos", "m", "v", "<PgDn><wait:@-1 00396><C-j><wait:@-1 00000>", {"@-1 00396"}},
    {"Shift_postotop", "i", "t", movedIn, {"@1 00415 5A"}},
    {"Shift_scrollup", "i", "u", movedIn, {"@1 00414"}},
    {"Shift_edscholldown", "i", "w", movedIn, {"@1 00378"}},
    {"Shift_scrollitem", "i", "l", movedIn, {"@1 00397"}},
    {"Shift_scrollbackitem", "i", "r", movedIn, {"@1 00395"}},
    {"Shift_scrollbyte", "i", "f", movedIn, {"@1 00397"}},
    {"Shift_scrollbackbyte", "i", "g", movedIn, {"@1 00395"}},
    {"Mark_keymark", "k", "m", "", {"@-1 Mark: Type key"}},
    {"Mark_tomark", "k", "g", "", {"@-1 Goto mark: type key"}},
    {"Mark_nextmark", "k", "x", "<C-g>a<wait:Mark made><PgDn><wait:@-1 00396>", {"@-1 00000"}},
    {"Mark_prevmark", "k", "p",
     "<C-g>a<wait:Mark made><PgDn><wait:@-1 00396><Tab><wait:@-1 00000><PgDn><wait:@-1 00396>",
     {"@-1 00000"}},
    {"Mark_showmarks", "k", "l", "", {"Select mark"}},
    {"Mark_deletemark", "k", "t", "", {"Delete mark"}},
    {"Mark_clearmarks", "k", "c", "", {"@-1 No marks to clear"}},
    {"Mark_savemarks", "k", "s", "", {"Save Marks", "*.zubm"}},
    {"Mark_readmarks", "k", "r", "", {"*.zubm"}},
    // The column made active takes the typing: hex digits (from the
    // second digit, where the text column's cursor was), or text.
    {"Data_prevmode", "d", "v", "", {"@1 00000 45 A2"}, "5A"},
    {"Data_nextmode", "d", "n", "<F7>", {"@1 00000 35 41"}, "5A"},
    {"Data_removemode", "d", "r", "", {"@1 00000 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55"}},
    {"Data_zoommode", "d", "f", "", {"@1 00000 ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
    {"Data_addunsigned", "d", "i", "", {"Base nr:"}},
    {"Data_naarASCII", "d", "a", "", {"No print:"}},
    {"Data_emptycontain", "d", "y", "", {"Show as:"}},
    {"Data_copymode", "d", "c", "", {"@1 00000 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E ABCDEFGHIJKLMN ABCDEFG"}},
    {"Data_addSigned", "d", "s", "", {"Signed"}},
    {"Data_addFloat", "d", "o", "", {"long double"}},
    {"Data_addBitFlags", "d", "b", "", {"Not char"}},
    {"Data_bitfielder", "d", "e", "", {"Change Bits"}},
    {"Data_translate", "d", "l", "", {"Translate"}},
    {"Data_listtypes", "d", "t", "", {"Data Types"}},
    {"Type_reorderunit", "y", "o", "", {"Order unit:"}},
    {"Type_duplicate", "y", "i", "", {"Duplicate how many times?"}},
    {"Type_addskip", "y", "k", "", {"Skip  (num):"}},
    {"Type_rmlastfilter", "y", "m", "", {"@-1 No filters set"}},
    {"Type_repeatcontain", "y", "p", "", {"Nr Repeat"}},
    {"Type_datatypeconfig", "y", "g", "", {"No print:"}},
    {"Type_dataconfig", "y", "s", "", {"Spaceafter"}},
    {"Type_uplevel", "y", "t", "", {"@-1 No composed datatype"}},
    {"Type_downlevel", "y", "c", "", {"@-1 No composed datatype"}},
    {"Type_newcontain", "y", "u", "", {"@1 00000 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F A B C D E F"}},
    {"Type_levelout", "y", "v", "", {"@-1 Can only levelout modes with children"}},
    {"Type_stretchcontain", "y", "r", "", {"@-1 No parent found"}},
    {"Type_savedatatype", "y", "w", "", {"@-1 Save (o)ne datatype or (a)ll datatypes?"}},
    {"Type_readcontain", "y", "d", "", {"Read Datatype"}},
    {"Type_addxor", "y", "x", "", {"Xor key (hex):"}},
    {"Window_addprev", "w", "d", untitledAlone, {"@11 $RUN/in", "@23 Untitled1"}},
    {"Window_addnext", "w", "a", inAlone, {"@11 $RUN/in", "@23 Untitled1"}},
    {"Window_prevfile", "w", "p", untitledAlone, {"@-1 $RUN/in", "!Untitled1"}},
    {"Window_nextfile", "w", "n", inAlone, {"@-1 Untitled1", "!$RUN/in"}},
    {"Window_firstfile", "w", "f", untitledAlone, {"@-1 $RUN/in", "!Untitled1"}},
    {"Window_lastfile", "w", "t", inAlone, {"@-1 Untitled1", "!$RUN/in"}},
    {"Window_zoomwindow", "w", "z", "<M-f>n<wait:@23 Untitled1>", {"@-1 Untitled1", "!$RUN/in"}},
    {"Window_hidewindow", "w", "h", "<M-f>n<wait:@23 Untitled1>", {"@-1 $RUN/in", "!Untitled1"}},
    {"Window_listfiles", "w", "l", "", {"Select open buffer"}},
    {"Window_overview", "w", "o", "", {"@1 00000t 41"}},
    {"Window_overviewjump", "w", "j", "", {"@-1 No overview shown (Alt-o)"}},
    {"Window_toggleinspector", "w", "i", "", {"@17=   u8 65   s8 65    utf8 A U+0041"}},
    {"Window_editvalue", "w", "v", "", {"u16 be  16706"}},
    {"Tools_askbase", "t", "o", "", {"@-1 Display offset in ((d)ec/(h)ex/(o)ct/(n)one)?"}},
    {"Tools_switchmessage", "t", "m", "", {"@23 00396", "!Press F1"}},
    {"Tools_switchmenu", "t", "u", "", {"@0 00000 41", "@-1 Press Alt-t,u to show menu"}},
    // In command mode a letter is no data: unbound, it rings.
    {"Tools_switchcommand", "t", "c", "", {"@1 00000 41 42"}, "Z<bells:1>"},
    {"Tools_record", "t", "r", "", {"@-1 Recording to $RUN/zubrecord-"}},
    {"Tools_saverecord", "t", "s", "", {"@-1 No keys recorded"}},
    {"Tools_playkeysfile", "t", "y", "", {"Play key strokes"}},
    {"Tools_playrecord", "t", "a", "", {"@-1 No keys recorded"}},
    {"Tools_selectdynprocedure", "t", "d", "", {"Plugin Procedures"}},
    {"Tools_selectprocedure", "t", "p", "", {"Procedures F1=help"}},
    {"Tools_showprocedure", "t", "k", "", {"Type keys (no movement keys within menu)"}},
    {"Tools_togglereadonly", "t", "e", "", {"@-1 Read only: changes are refused"}},
    {"Tools_copyascode", "t", "t", "", {"@-1 No selection"}},
    {"Tools_pastefromtext", "t", "f", "", {"@-1 can't openclipboard"}},
};

// A text of the drop-down of the menu with Alt letter menu: its last item.
std::string lastItemOf(const char* menu) {
    const std::string letter = menu;
    for (const auto& [m, text] : std::vector<std::pair<std::string, std::string>>{
             {"f", "Exit"}, {"e", "Input"}, {"m", "Redo move"}, {"i", "Right byte"}, {"k", "Read"},
             {"d", "List"}, {"y", "Xor key"}, {"w", "Edit value"}, {"t", "Paste from text"}})
        if (m == letter)
            return text;
    return "?";
}

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += static_cast<char>('A' + i % 26);
    return s;
}

class MenuItemRuns : public ::testing::TestWithParam<int> {};

TEST_P(MenuItemRuns, ItsProcedure) {
    const ItemCase& item = items[GetParam()];
    E2eCase c;
    c.name = item.name;
    const std::string data = letters(2000);
    c.in = Bytes(data.begin(), data.end());
    c.keys = std::string("<wait:Press F1>") + item.before + "<M-" + item.menu + "><wait:" +
             lastItemOf(item.menu) + ">" + item.item + item.after;
    c.expect = item.expect;
    EXPECT_TRUE(runCase(c, ZUB_BINARY));
}

INSTANTIATE_TEST_SUITE_P(DefaultBar, MenuItemRuns, ::testing::Range(0, int(std::size(items))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(items[info.param].name);
                         });

// The items that end zub: closing the only file and quitting.
TEST(MenuItemRuns, CloseAndExitEndTheProgram) {
    for (const char* item : {"c", "x"}) {
        SCOPED_TRACE(item);
        E2eCase c;
        c.name = "File_leaving";
        c.in = Bytes{'a'};
        c.keys = std::string("<wait:Press F1><M-f><wait:Exit>") + item;
        c.status = "0";
        EXPECT_TRUE(runCase(c, ZUB_BINARY));
    }
}

}  // namespace
