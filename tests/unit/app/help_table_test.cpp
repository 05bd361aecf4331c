// The built-in help texts against the real table of procedures, and the
// manual page made from them against the options and keywords zub reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/keyword_table.h"
#include "core/procedures.h"
#include "help/builtin_help.h"
#include "help/help_index.h"

namespace {

bool saysNotAvailable(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("not available yet") != std::string::npos;
}

std::string manualPage() {
    std::ifstream in(ZUB_MANPAGE);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// Each text belongs to a procedure of the table, once; its first line is
// the title, an empty line follows in texts of more than three lines
// (shorter ones may run on as a sentence), and no line is
// wider than the viewer shows whole on an 80-column terminal. A text says
// "not available yet" exactly when its procedure is not built: a text
// that promised a procedure that works now, or hid that one does not, is
// wrong.
TEST(HelpTable, EveryTextDocumentsAProcedureAsBuilt) {
    std::set<std::string> names;
    for (const BuiltinHelp& h : builtinHelp()) {
        SCOPED_TRACE(h.name);
        EXPECT_TRUE(names.insert(h.name).second) << "a second text";
        const ProcedureEntry* e = findProcedureEntry(h.name);
        ASSERT_NE(e, nullptr) << "no such procedure";
        const HelpText t = splitHelpText(h.text);
        ASSERT_FALSE(t.lines[0].empty()) << "no title";
        if (t.lines.size() > 3) {
            EXPECT_EQ(t.lines[1], "") << "the title stands alone";
        }
        for (std::size_t i = 1; i < t.lines.size(); ++i)
            EXPECT_LE(t.lines[i].size(), 76u) << "line " << i << ": " << t.lines[i];
        EXPECT_EQ(saysNotAvailable(h.text), e->proc == nullptr)
            << (e->proc ? "built, but the text says it is not available yet"
                        : "not built, and the text does not say so");
    }
    EXPECT_EQ(names.size(), 126u);
}

// Every option of the usage text and every configuration keyword has its
// entry in the manual page.
TEST(ManualPage, DocumentsEveryOptionAndKeyword) {
    const std::string page = manualPage();
    ASSERT_FALSE(page.empty()) << ZUB_MANPAGE;

    char usage[8192] = "";
    FILE* out = fmemopen(usage, sizeof usage - 1, "w");
    FILE* err = fopen("/dev/null", "w");
    char arg0[] = "zub", arg1[] = "-h";
    char* argv[] = {arg0, arg1, nullptr};
    parseCommandLine(2, argv, out, err);
    fclose(out);
    fclose(err);
    std::istringstream lines(usage);
    std::string line;
    int options = 0;
    while (std::getline(lines, line)) {
        if (line.size() < 3 || line[0] != '-' || !(line[2] == ':' || line[2] == ' '))
            continue;
        ++options;
        const std::string entry = std::string("\\-") + line[1];
        SCOPED_TRACE(line);
        EXPECT_TRUE(page.find(".B " + entry) != std::string::npos ||
                    page.find(".BI " + entry) != std::string::npos ||
                    page.find(".BR " + entry) != std::string::npos);
    }
    EXPECT_EQ(options, 14);

    const char* keywords[] = {"call_on_open", "call_on_start", "call_on_switch", "color", "context",
                              "datatypedir",  "defaultcolor",  "deletemenu",     "deletemenuitem",
                              "editor",       "execute",       "keys",           "macrodir",
                              "menu",         "menuitem",      "options",        "plugin",
                              "plugindir",    "setenv"};
    for (const char* k : keywords) {
        SCOPED_TRACE(k);
        EXPECT_NE(findKeyword(k), nullptr) << "zub does not read it";
        EXPECT_TRUE(page.find(std::string(".BI ") + k + " ") != std::string::npos ||
                    page.find(std::string(".BR ") + k + " ") != std::string::npos)
            << "the manual page does not document it";
    }
}
