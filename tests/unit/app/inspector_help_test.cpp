// The inspector's procedures as start-up registers them: reachable by name,
// bound to Alt-v and Alt-V, with help that F1 finds and the manual page
// lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/bindings.h"
#include "core/procedures.h"
#include "editor/file_editor.h"
#include "editor/inspector_procedures.h"
#include "help/help_index.h"
#include "help/inspector_help.h"

TEST(InspectorProcedures, AreRegisteredBoundAndDocumented) {
    registerInspectorProcedures();
    std::ifstream in(ZUB_MANPAGE);
    std::ostringstream page;
    page << in.rdbuf();
    const struct {
        const char* name;
        ProcedurePtr proc;
        unsigned char key;
    } procedures[] = {
        {"toggleinspector", &FileEditor::toggleinspector, 'v'},
        {"editvalue", &FileEditor::editvalue, 'V'},
    };
    for (const auto& p : procedures) {
        SCOPED_TRACE(p.name);
        // The null start value keeps found defined, and ASSERT_TRUE leaves the test before the
        // comparison when the name is not registered.
        ProcedurePtr found = nullptr;
        ASSERT_TRUE(findProcedure(p.name, &found));
        EXPECT_TRUE(found == p.proc);
        // Alt with a letter arrives as the escape code followed by that letter, so Alt-v is looked
        // up as 27, 118 and Alt-V as 27, 86.
        const unsigned char keys[] = {27, p.key};
        EXPECT_TRUE(boundProcedure(bindingTree().find(keys, 2)) == p.proc);
        // The manual page is searched as roff source, so the heading must read .SS \fBeditvalue\fP
        // literally.
        EXPECT_NE(page.str().find(std::string(".SS \\fB") + p.name + "\\fP"), std::string::npos);
    }
    ASSERT_EQ(inspectorHelp().size(), 2u);
    for (const BuiltinHelp& h : inspectorHelp()) {
        SCOPED_TRACE(h.name);
        const HelpText t = splitHelpText(h.text);
        EXPECT_EQ(t.lines[1], "");
        for (std::size_t i = 1; i < t.lines.size(); ++i)
            EXPECT_LE(t.lines[i].size(), 76u) << t.lines[i];
    }
}
