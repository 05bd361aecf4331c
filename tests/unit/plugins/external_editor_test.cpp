// The user's editor and the command that runs it on a file name, which the
// shell never parses.
#include "plugins/external_editor.h"

#include <gtest/gtest.h>

#include "plugins/child_process.h"

TEST(ExternalEditor, VisualThenEditorThenVi) {
    EXPECT_EQ(chooseEditor("nano", "ed"), "nano");
    EXPECT_EQ(chooseEditor("", "ed"), "ed");
    EXPECT_EQ(chooseEditor(nullptr, nullptr), "vi");
}

TEST(ExternalEditor, CommandKeepsTheFileNameOneArgument) {
    EXPECT_EQ(editorCommand("vi", "/tmp/a b"), (std::vector<std::string>{"vi", "/tmp/a b"}));
    EXPECT_EQ(editorCommand("emacs -nw", "/tmp/x"),
              (std::vector<std::string>{"/bin/sh", "-c", "emacs -nw \"$@\"", "emacs -nw", "/tmp/x"}));
    // A name full of shell syntax reaches the program as it is.
    const std::string name = "/tmp/$(touch pwned);`id` 'q\" *";
    ChildOptions o;
    o.captureoutput = true;
    o.timeoutms = 20000;
    const ChildResult r = runChild(editorCommand("printf %s", name), o);
    ASSERT_TRUE(r.succeeded());
    EXPECT_EQ(r.output, name);
}
