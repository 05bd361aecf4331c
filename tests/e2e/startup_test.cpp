// Start-up, the command line and the end of the program, through the real
// binary on a pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

TEST(Startup, HelpPrintsTheUsageAndExitsZero) {
    TempDir dir;
    PtyOptions tall = inDir(dir);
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
        PtySession s(argv, inDir(dir));
        EXPECT_TRUE(s.waitForText(c.text));
        EXPECT_EQ(s.waitExit().code, 1);
    }
}

TEST(Startup, UnknownStartProcedureIsReportedAndTheEditorStillStarts) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "-e", "nosuch", "f"}, inDir(dir));
    EXPECT_TRUE(s.waitForOutput(f));
    EXPECT_NE(s.output().find("Can't execute nosuch, no such procedure exists"), std::string::npos);
    s.press("M-x");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited());
    EXPECT_EQ(st.code, 0);
}

TEST(Startup, EmptyFileAloneOpensAnUntitledEditor) {
    TempDir dir;
    dir.write("empty", "");
    PtySession s({ZUB_BINARY, "empty"}, inDir(dir));
    EXPECT_TRUE(s.waitForOutput("Untitled1"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Startup, FilesOnTheCommandLineOpenOneAtATime) {
    TempDir dir;
    std::string a = dir.write("a", "AAAA");
    dir.write("b", "BBBB");
    dir.write("c", "CCCC");
    PtySession s({ZUB_BINARY, "a", "b", "c"}, inDir(dir));
    EXPECT_TRUE(s.waitForOutput(a));
    EXPECT_FALSE(s.screenContains(dir.file("b")));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Startup, TerminationSignalExitsFourWithTheTerminalRestored) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    // The signal is sent while the editor waits for a key: a key that only
    // rings the bell (up on the first row) shows that it got there.
    s.type("\x1b[A");
    ASSERT_TRUE(s.waitUntil([&] { return s.bells() > 0; }, "a bell"));
    s.sendSignal(SIGTERM);
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited()) << st;
    EXPECT_EQ(st.code, 4);
    EXPECT_TRUE(s.terminalRestored());
}

TEST(Startup, UnreadableArgumentsFallBackToAnUntitledEditor) {
    TempDir dir;
    PtySession s({ZUB_BINARY, "missing", dir.path(), std::string(5000, 'n')}, inDir(dir));
    EXPECT_TRUE(s.waitForOutput("Untitled1"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A lone Escape and then a key act as Alt and that key: Escape, x quits.
TEST(Startup, EscapeThenAKeyActsAsAlt) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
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
    PtySession s({ZUB_BINARY, "-e", "selectprocedure", "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Procedures F1=help Enter=execute"));
    s.type("quit");
    s.press("Enter");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited());
    EXPECT_EQ(st.code, 0);
}

// The dynamic table holds the procedures registered at start-up.
TEST(Startup, DynamicProcedureListShowsBackward) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "-e", "selectdynprocedure", "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Plugin Procedures F1=help Enter=execute"));
    EXPECT_TRUE(s.waitForText("backward"));
    s.press("Esc");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
