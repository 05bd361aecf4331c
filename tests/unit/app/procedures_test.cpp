/*
 * Checks the tables that turn procedure names into FileEditor member functions and back, and the
 * lists of procedures run at start-up. The built-in table is fixed and sorted; names added at run
 * time go to a second sorted table, which is consulted without ever overriding a built-in name. A
 * built-in entry with a null function is one not built yet, and the README has to list exactly
 * those.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "core/procedure_lists.h"
#include "core/procedures.h"
#include "editor/file_editor.h"

namespace {

// Collects the backquoted words of one README section. The set drops repeats and sorts the names,
// so the order in which the README gives them does not matter.
std::set<std::string> unbuiltNamesInReadme() {
    std::ifstream in(std::string(ZUB_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    size_t start = s.find("## Procedures not built yet");
    EXPECT_NE(start, std::string::npos) << "README lacks the section of unbuilt procedures";
    // The section ends at the next heading of the same level. A deeper heading such as "### x"
    // does not match, because its third hash stands where the pattern wants a space.
    size_t end = s.find("\n## ", start + 1);
    std::string section = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::set<std::string> names;
    // Only words made wholly of letters and digits count as names; a backquoted path or option is
    // passed over. Group 1 leaves the backquotes out.
    std::regex name("`([A-Za-z0-9]+)`");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

} // namespace

TEST(ProcedureTable, HoldsAll161NamesInByteOrder) {
    auto table = builtinProcedures();
    ASSERT_EQ(table.size(), 161u);
    // The comparison is strict, so a name entered twice fails here as well as one out of order.
    for (size_t i = 1; i < table.size(); i++)
        EXPECT_LT(strcmp(table[i - 1].name, table[i].name), 0) << table[i - 1].name << " before " << table[i].name;
    // Byte order puts the capitalised names before the lower-case ones.
    EXPECT_STREQ(table[0].name, "addBitFlags");
    EXPECT_STREQ(table[1].name, "addFloat");
    EXPECT_STREQ(table[2].name, "addSigned");
    EXPECT_STREQ(table[3].name, "addfile");
}

// Comparing addresses shows that the lookup returns the table's own entry, not merely one with an
// equal name. A prefix such as "addfil" and the empty name find nothing.
TEST(ProcedureTable, LookupIsExactAndCaseSensitive) {
    for (const ProcedureEntry& e : builtinProcedures())
        EXPECT_EQ(findProcedureEntry(e.name), &e) << e.name;
    EXPECT_EQ(findProcedureEntry("AddFile"), nullptr);
    EXPECT_EQ(findProcedureEntry("addfil"), nullptr);
    EXPECT_EQ(findProcedureEntry(""), nullptr);
    ProcedurePtr p;
    EXPECT_EQ(findProcedure("nop", &p), 1);
    EXPECT_EQ(p, &FileEditor::nop);
    EXPECT_STREQ(procedureName(&FileEditor::quit), "quit");
    EXPECT_EQ(procedureName(nullptr), nullptr);
}

TEST(ProcedureTable, UnbuiltProceduresAreTheOnesTheReadmeLists) {
    std::set<std::string> unbuilt;
    for (const ProcedureEntry& e : builtinProcedures())
        if (!e.proc)
            unbuilt.insert(e.name);
    EXPECT_EQ(unbuilt, unbuiltNamesInReadme());
}

TEST(DynamicProcedures, StaySortedAndReplaceByName) {
    addDynamicProcedure("zzlast", &FileEditor::nop);
    addDynamicProcedure("Aafirst", &FileEditor::nop);
    const char* names[] = {"mmiddle", "Aafirst", "bb"};
    ProcedurePtr procs[] = {&FileEditor::nop, &FileEditor::quit, &FileEditor::tocommand};
    // Aafirst is already registered, so these three names add only two entries: 2 + 3 - 1 = 4. The
    // expected list is the whole table, so nothing else may have been registered in this process
    // before.
    addDynamicProcedures(names, procs, 3);
    auto table = dynamicProcedures();
    std::vector<std::string> got;
    for (const ProcedureEntry& e : table)
        got.push_back(e.name);
    EXPECT_EQ(got, (std::vector<std::string>{"Aafirst", "bb", "mmiddle", "zzlast"}));
    ProcedurePtr p;
    ASSERT_TRUE(findProcedure("Aafirst", &p));
    EXPECT_EQ(p, &FileEditor::quit) << "the later registration replaces the earlier";
    addDynamicProcedure("bb", &FileEditor::fromcommand);
    EXPECT_EQ(dynamicProcedures().size(), 4u);
    ASSERT_TRUE(findProcedure("bb", &p));
    EXPECT_EQ(p, &FileEditor::fromcommand);
}

TEST(DynamicProcedures, NeverHideABuiltinName) {
    addDynamicProcedure("nop", &FileEditor::quit);
    ProcedurePtr p;
    ASSERT_TRUE(findProcedure("nop", &p));
    EXPECT_EQ(p, &FileEditor::nop);
}

// The start list is never empty after beginStartList, since the help announcement comes first.
// addToList makes the list on its first successful lookup and appends in call order, returning 0,
// or -1 for an unknown name.
TEST(ProcedureLists, StartWithTheHelpAnnouncementAndGrowByName) {
    beginStartList();
    ASSERT_TRUE(startProcedures);
    ASSERT_FALSE(startProcedures->empty());
    EXPECT_EQ(startProcedures->front(), &FileEditor::announcehelp);
    std::unique_ptr<ProcedureList> list;
    EXPECT_EQ(addToList(list, "nosuchprocedure"), -1);
    EXPECT_FALSE(list) << "a failed lookup creates no list";
    EXPECT_EQ(addToList(list, "switchcommand"), 0);
    EXPECT_EQ(addToList(list, "nop"), 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (ProcedureList{&FileEditor::switchcommand, &FileEditor::nop}));
}
