// Start-up, the command line and the end of the program, through the real
// binary on a pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>

#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

PtyOptions in(const TempDir& dir) {
    PtyOptions o;
    o.cwd = dir.path();
    o.env["TMPDIR"] = dir.path();
    return o;
}

// The first editor's message line shows the file name, and the start
// procedure's announcement of help then takes its place: the name is looked
// for in everything the program wrote.
::testing::AssertionResult waitForOutput(PtySession& s, const std::string& text) {
    return s.waitUntil([&] { return s.output().find(text) != std::string::npos; }, text);
}

} // namespace

TEST(Startup, HelpPrintsTheUsageAndExitsZero) {
    TempDir dir;
    PtyOptions tall = in(dir);
    tall.rows = 50; // the whole usage text, nothing scrolled away
    PtySession s({ZUB_BINARY, "-h"}, tall);
    EXPECT_TRUE(s.waitForText("Usage: zub [Options] [Files]"));
    EXPECT_TRUE(s.waitForText("Press F1 in the program or read zub.1 for more information."));
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Startup, BadSizesPrintTheirMessagesAndExitOne) {
    TempDir dir;
    dir.write("f", "data");
    struct {
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {{"-b", "0", "f"}, "Blocksize should be greater then 0"},
        {{"-V", "-1", "f"}, "No valid MAXCDSIZE after -V. Default value: 21474836480"},
        {{"-V"}, "No valid MAXCDSIZE after -V. Default value: 21474836480"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> argv{ZUB_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        PtySession s(argv, in(dir));
        EXPECT_TRUE(s.waitForText(c.text));
        EXPECT_EQ(s.waitExit().code, 1);
    }
}

TEST(Startup, UnknownStartProcedureIsReportedAndTheEditorStillStarts) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "-e", "nosuch", "f"}, in(dir));
    EXPECT_TRUE(waitForOutput(s, f));
    EXPECT_NE(s.output().find("Can't execute nosuch, no such procedure exists"), std::string::npos);
    s.press("M-x");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited());
    EXPECT_EQ(st.code, 0);
}

TEST(Startup, EmptyFileAloneOpensAnUntitledEditor) {
    TempDir dir;
    dir.write("empty", "");
    PtySession s({ZUB_BINARY, "empty"}, in(dir));
    EXPECT_TRUE(waitForOutput(s, "Untitled1"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Startup, FilesOnTheCommandLineOpenOneAtATime) {
    TempDir dir;
    std::string a = dir.write("a", "AAAA");
    dir.write("b", "BBBB");
    dir.write("c", "CCCC");
    PtySession s({ZUB_BINARY, "a", "b", "c"}, in(dir));
    EXPECT_TRUE(waitForOutput(s, a));
    EXPECT_EQ(s.output().find(dir.file("b")), std::string::npos);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Startup, TerminationSignalExitsFourWithTheTerminalRestored) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, in(dir));
    ASSERT_TRUE(waitForOutput(s, f));
    // Start-up is over once the announcement shows: a signal that arrives
    // while the screen is still being drawn waits for the next key.
    ASSERT_TRUE(s.waitForText("Press F1 in menu and dialogs to get help"));
    s.sendSignal(SIGTERM);
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited()) << st;
    EXPECT_EQ(st.code, 4);
    EXPECT_TRUE(s.terminalRestored());
}

TEST(Startup, UnreadableArgumentsFallBackToAnUntitledEditor) {
    TempDir dir;
    PtySession s({ZUB_BINARY, "missing", dir.path(), std::string(5000, 'n')}, in(dir));
    EXPECT_TRUE(waitForOutput(s, "Untitled1"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A lone Escape and then a key act as Alt and that key: Escape, x quits.
TEST(Startup, EscapeThenAKeyActsAsAlt) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, in(dir));
    ASSERT_TRUE(waitForOutput(s, f));
    s.press("Esc");
    EXPECT_TRUE(s.waitForText("Alt-"));
    s.type("x");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited());
    EXPECT_EQ(st.code, 0);
}

// A start procedure from the command line runs when the first editor gets
// control: the procedure list, where typing a name's start and Enter runs it.
TEST(Startup, ProcedureChosenFromTheListRuns) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "-e", "selectprocedure", "f"}, in(dir));
    ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));
    s.type("quit");
    s.press("Enter");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited());
    EXPECT_EQ(st.code, 0);
}
