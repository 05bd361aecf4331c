// The plugin procedures are found by name in the dynamic table and carry
// their help texts, but for the terminal controls, which have none.
#include "plugins/plugin_procedures.h"

#include <gtest/gtest.h>

#include "core/procedures.h"
#include "editor/file_editor.h"
#include "help/help.h"

TEST(PluginProcedures, RegisteredByNameWithTheirHelp) {
    registerPluginProcedures();
    registerPluginProcedures();  // once is all it does
    const char* const named[] = {"compare", "searchclip", "datatypeinfo", "cutselect", "insertpast",
                                 "undoall", "redoall", "filetype", "tofont1", "tofont2", "tofont3", "tofont4",
                                 "tofont5", "tofont6", "tonormal",
                                 "tolarger", "tosmaller", "toreverse", "toscrollbar", "xtermmenu",
                                 "copyascode", "pastefromtext"};
    for (const char* name : named) {
        SCOPED_TRACE(name);
        ProcedurePtr p = nullptr;
        EXPECT_EQ(findProcedure(name, &p), 1);
        EXPECT_STREQ(procedureName(p), name);
    }
    EXPECT_EQ(dynamicProcedures().size(), std::size(named));
    EXPECT_EQ(showHelp(&FileEditor::cutselect), 0);
    EXPECT_EQ(showHelp(&FileEditor::undoall), 0);
    EXPECT_EQ(showHelp(&FileEditor::copyascode), 0);
    EXPECT_EQ(showHelp(&FileEditor::pastefromtext), 0);
    EXPECT_EQ(showHelp(&FileEditor::tofont1), -4);
}
