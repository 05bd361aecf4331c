// The pseudo-terminal harness on small programs: sh scripts, printf with
// escape sequences and the curses probe (tests/harness/tools/curses_probe.c),
// which shows in hex every byte it reads.
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// With -c and no further arguments, the script is all the shell gets; a test that needs $1 builds
// its own list.
std::vector<std::string> sh(const std::string& script) { return {"/bin/sh", "-c", script}; }

// The flags come after the probe's fixed first argument. The tests use "app" for cursor keys in
// application mode and "gaps" to have pauses in the input shown.
std::vector<std::string> probe(std::vector<std::string> flags = {}) {
    std::vector<std::string> argv = {ZUB_CURSES_PROBE, "0"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    return argv;
}

// The error text is dropped and a bad line gives an empty optional. Callers dereference the result
// at once, so pass only lines known to parse.
std::optional<ScreenCheck> parseCheck(const std::string& line) {
    std::string error;
    return parseScreenCheck(line, error);
}

// Waits until the probe's byte row is exactly "bytes:" + hex.
::testing::AssertionResult probeShows(PtySession& s, const std::string& hex) {
    // Each byte in hex has a space before it, as in " 1b 5b 41", and an empty hex means a cleared
    // row. The whole row is compared, so a byte too many fails like a missing one.
    return s.waitUntil([&] { return s.row(1) == "bytes:" + hex; }, "probe row \"bytes:" + hex + "\"");
}

TEST(PtySession, ShowsOutputAndExitCode) {
    PtySession s(sh("printf 'hello\\nworld\\n'; exit 7"));
    EXPECT_TRUE(s.waitForText("world"));
    EXPECT_EQ(s.waitExit().code, 7);
    // The screen can still be read after the program has ended.
    EXPECT_EQ(s.row(0), "hello");
    EXPECT_EQ(s.row(1), "world");
    // output() gives the raw bytes, in which the terminal has turned each newline into CR LF.
    EXPECT_EQ(s.output(), "hello\r\nworld\r\n");
}

TEST(PtySession, GivesArgumentsEnvironmentDirectoryAndSize) {
    TempDir dir;
    PtyOptions options;
    options.rows = 30;
    options.cols = 100;
    options.cwd = dir.path();
    options.env["NO_COLOR"] = "1";
    options.unsetEnv = {"USER"};
    PtySession s({"/bin/sh", "-c",
                  "echo \"args $1|$2\"; echo \"term $TERM lang $LANG nocolor $NO_COLOR\"; "
                  "echo \"home $HOME\"; echo \"cwd $(pwd)\"; echo \"user ${USER-none} xdg ${XDG_CONFIG_HOME-none}\"; "
                  "echo \"size $(stty size)\"",
                  "sh", "one two", "three"},
                 options);
    // Waiting for the end first means every line is on the screen before the rows are compared.
    ASSERT_TRUE(s.waitExit().exited());
    EXPECT_EQ(s.row(0), "args one two|three");
    EXPECT_EQ(s.row(1), "term xterm-256color lang C.UTF-8 nocolor 1");
    // HOME was not set in the options, yet it is the working directory, which keeps programs away
    // from the real home.
    EXPECT_EQ(s.row(2), "home " + dir.path());
    EXPECT_EQ(s.row(3), "cwd " + dir.path());
    // USER is gone because unsetEnv names it, XDG_CONFIG_HOME without being asked for.
    EXPECT_EQ(s.row(4), "user none xdg none");
    EXPECT_EQ(s.row(5), "size 30 100");
}

TEST(PtySession, ReportsAProgramThatCannotStart) {
    PtySession s({"/nonexistent/program"});
    // The failure to start appears as text on the terminal and as status 127, the shell's own code
    // for a command not found, not as an error from the constructor.
    EXPECT_TRUE(s.waitForText("cannot run /nonexistent/program"));
    EXPECT_EQ(s.waitExit().code, 127);
}

TEST(PtySession, ChildStartsWithDefaultSignalsAndOnlyTheTerminalOpen) {
    // The test process ignores SIGPIPE and SIGINT here; the child must not.
    auto oldPipe = signal(SIGPIPE, SIG_IGN);
    auto oldInt = signal(SIGINT, SIG_IGN);
    // ls lists its own descriptors: the terminal and the directory it reads.
    PtySession s(sh("grep -E '^(SigIgn|SigBlk)' /proc/$$/status | tr '\\t' ' '; exec ls -C /proc/self/fd"));
    // Both handlers are put back before the first assertion that can leave the test; otherwise the
    // signals would stay ignored for the tests that follow.
    signal(SIGPIPE, oldPipe);
    signal(SIGINT, oldInt);
    ASSERT_EQ(s.waitExit().code, 0);
    // The masks are hexadecimal with one bit per signal, so zeros mean none blocked or ignored.
    // Had the two ignored signals been inherited, SigIgn would end in 1002: SIGPIPE is 13 and
    // SIGINT is 2.
    EXPECT_TRUE(s.waitForScreen(R"(
SigBlk: 0000000000000000
SigIgn: 0000000000000000
0  1  2  3
)"));
}

// One key and the bytes xterm sends for it, with the cursor keys in normal
// and in application mode.
struct KeyBytes {
    // The name as press() takes it, which is the key notation without the angle brackets.
    const char* name;
    const char* normal;
    const char* application;
};

// Only the plain arrows, Home and End differ between the modes: 5b as the second byte becomes 4f.
// With a modifier they keep the 5b form in both, as C-Up shows, whose bytes read ESC [ 1 ; 5 A.
// The names x80 and 200 are single bytes given in hex and decimal; 200 is c8.
const KeyBytes keyTable[] = {
    {"Up", " 1b 5b 41", " 1b 4f 41"},        {"Down", " 1b 5b 42", " 1b 4f 42"},
    {"Right", " 1b 5b 43", " 1b 4f 43"},     {"Left", " 1b 5b 44", " 1b 4f 44"},
    {"Home", " 1b 5b 48", " 1b 4f 48"},      {"End", " 1b 5b 46", " 1b 4f 46"},
    {"C-Up", " 1b 5b 31 3b 35 41", " 1b 5b 31 3b 35 41"},
    {"PgUp", " 1b 5b 35 7e", " 1b 5b 35 7e"}, {"PgDn", " 1b 5b 36 7e", " 1b 5b 36 7e"},
    {"Ins", " 1b 5b 32 7e", " 1b 5b 32 7e"},  {"Del", " 1b 5b 33 7e", " 1b 5b 33 7e"},
    {"F1", " 1b 4f 50", " 1b 4f 50"},        {"F4", " 1b 4f 53", " 1b 4f 53"},
    {"F5", " 1b 5b 31 35 7e", " 1b 5b 31 35 7e"}, {"F10", " 1b 5b 32 31 7e", " 1b 5b 32 31 7e"},
    {"F12", " 1b 5b 32 34 7e", " 1b 5b 32 34 7e"},
    {"Enter", " 0d", " 0d"},  {"Tab", " 09", " 09"},  {"S-Tab", " 1b 5b 5a", " 1b 5b 5a"},
    {"BS", " 7f", " 7f"},     {"C-a", " 01", " 01"},  {"C-x", " 18", " 18"},
    {"C-c", " 03", " 03"},    {"C-@", " 00", " 00"},  {"M-x", " 1b 78", " 1b 78"},
    {"M->", " 1b 3e", " 1b 3e"}, {"M-Tab", " 1b 09", " 1b 09"}, {"C-M-a", " 1b 01", " 1b 01"},
    {"x80", " 80", " 80"},    {"200", " c8", " c8"},  {"lt", " 3c", " 3c"},
};

void checkKeys(bool application) {
    PtySession s(probe(application ? std::vector<std::string>{"app"} : std::vector<std::string>{}));
    // No key may be sent before the probe has drawn its first row, or the terminal might not yet
    // be in the mode under test.
    ASSERT_TRUE(s.waitForTextOnRow(0, "probe 24x80"));
    for (const KeyBytes& key : keyTable) {
        SCOPED_TRACE(key.name);
        s.press(key.name);
        ASSERT_TRUE(probeShows(s, application ? key.application : key.normal));
        // The dot makes the probe clear its row. Waiting for the empty row keeps the bytes of one
        // key from being counted with the next.
        s.type(".");
        ASSERT_TRUE(probeShows(s, ""));
    }
    s.type("q");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(PtySession, SendsKeysAsXtermInNormalCursorMode) { checkKeys(false); }

TEST(PtySession, SendsCursorKeysInApplicationModeWhenTheProgramAsks) { checkKeys(true); }

TEST(PtySession, TypesTextAndKeyScripts) {
    PtySession s(probe());
    // The newline in the script sends nothing, while é goes out as its two UTF-8 bytes, c3 a9.
    ASSERT_TRUE(s.keys("<wait:probe 24x80>aé<C-b>\n<Up>"));
    EXPECT_TRUE(probeShows(s, " 61 c3 a9 02 1b 5b 41"));
    EXPECT_FALSE(s.keys("<NoSuchKey>"));
}

TEST(PtySession, KeyScriptsWaitForScreenChecksAndBells) {
    // The sleep keeps the program alive while the checks run, so the failing waits below end by
    // their time limit and not because the program is gone.
    PtySession s(sh("printf 'one\\a'; read x; printf '\\033[7mtwo\\033[0m\\a\\a'; sleep 30"));
    // Bells are counted from the start of the session: one before the read and two after it make
    // 3.
    ASSERT_TRUE(s.keys("<wait:@0=one><bells:1>x<Enter><wait:@1~rrr><wait:!three><bells:3>"));
    auto bells = s.keys("<bells:4>", Millis(50));
    ASSERT_FALSE(bells);
    EXPECT_NE(std::string(bells.message()).find("4 bells not rung within 50 ms (3 so far)"), std::string::npos) << bells.message();
    // All checks are waited for at once; the message names those that fail.
    EXPECT_TRUE(s.waitForChecks({*parseCheck("@-1="), *parseCheck("@1 tw")}));
    // The first check holds, as the echoed x follows "one" on row 0. Row 1 has three reverse
    // cells, so a single r does not match it, and "two" is on the screen.
    auto checks = s.waitForChecks({*parseCheck("onex"), *parseCheck("@1~r"), *parseCheck("!two")}, Millis(50));
    ASSERT_FALSE(checks);
    const std::string message = checks.message();
    EXPECT_NE(message.find("not holding within 50 ms:\n  @1~r\n    row 1 has styles \"rrr\"\n  !two\n"),
              std::string::npos)
        << message;
}

TEST(PtySession, PausesAfterALoneEscapeSoTheProgramSeesItAlone) {
    // With "gaps" the probe shows a slash where the input paused, so the grouping of the bytes can
    // be compared and not only their values.
    PtySession s(probe({"gaps"}));
    ASSERT_TRUE(s.waitForTextOnRow(0, "probe"));
    // Escape then x: two keys. Alt-x: one sequence.
    s.press("Esc");
    // This is typed directly after Esc with no wait in the test: the pause must come from the
    // session. Without it the bytes 1b 78 would arrive together and look like Alt-x.
    s.type("x");
    EXPECT_TRUE(probeShows(s, " 1b / 78 /"));
    s.type(".");
    s.press("M-x");
    EXPECT_TRUE(probeShows(s, " 1b 78 /"));
}

TEST(PtySession, AnswersTerminalQueries) {
    PtySession s(probe());
    ASSERT_TRUE(s.waitForTextOnRow(0, "probe"));
    // The probe asks for the cursor position; the emulator answers
    // ESC [ row ; col R and the probe shows the answer as bytes.
    s.type("r");
    // 52 is the letter R, the last byte of the answer, so once it shows the answer is complete.
    EXPECT_TRUE(s.waitUntil([&] { return s.row(1).find(" 52") != std::string::npos; }, "the answer"));
    EXPECT_EQ(s.row(1).rfind("bytes: 1b 5b ", 0), 0u) << s.row(1);
}

TEST(PtySession, ResizesTheTerminalAndTheProgramSeesIt) {
    PtySession s(probe());
    ASSERT_TRUE(s.waitForTextOnRow(0, "probe 24x80"));
    // The new size has to reach both the emulator and the program; the probe's redrawn first row
    // shows that the program saw it.
    s.resize(30, 100);
    EXPECT_TRUE(s.waitForTextOnRow(0, "probe 30x100"));
    EXPECT_EQ(s.rows(), 30);
    EXPECT_EQ(s.cols(), 100);
    // Passing false keeps the trailing spaces, so the lengths are the full size of the terminal.
    EXPECT_EQ(s.screenRows(false).size(), 30u);
    EXPECT_EQ(s.row(0, false).size(), 100u);
    ASSERT_TRUE(s.keys("<resize:10x40>"));
    EXPECT_TRUE(s.waitForTextOnRow(0, "probe 10x40"));
}

TEST(PtySession, SignalsAndHangUp) {
    {
        // A shell runs a trap only after the current command ends, so the loop sleeps in short
        // steps to react quickly.
        PtySession s(sh("trap 'echo got USR1; exit 5' USR1; echo ready; while :; do sleep 0.05; done"));
        // "ready" is printed after the trap is set. A signal sent earlier would kill the shell
        // instead of running the trap.
        ASSERT_TRUE(s.waitForText("ready"));
        s.sendSignal(SIGUSR1);
        EXPECT_TRUE(s.waitForText("got USR1"));
        EXPECT_EQ(s.waitExit().code, 5);
    }
    {
        // exec makes sleep the session's own process, so the signal that ends it is what
        // waitExit() reports, with no shell in between.
        PtySession s(sh("echo ready; exec sleep 30"));
        ASSERT_TRUE(s.waitForText("ready"));
        s.sendSignal(SIGTERM);
        ExitStatus status = s.waitExit();
        EXPECT_TRUE(status.signalled()) << status;
        EXPECT_EQ(status.signal, SIGTERM);
    }
    {
        PtySession s(sh("echo ready; exec sleep 30"));
        ASSERT_TRUE(s.waitForText("ready"));
        s.hangUp();
        ExitStatus status = s.waitExit();
        EXPECT_EQ(status.signal, SIGHUP) << status;
    }
}

// True once the process is gone or a zombie nobody waits for.
bool gone(pid_t pid) {
    // Signal 0 sends nothing; it only tests whether the process can be signalled. A zombie still
    // passes this test, hence the look at its state below.
    if (kill(pid, 0) != 0)
        return true;
    // The file starts with the number, the name in parentheses and the state letter. Reading by
    // words works for names without spaces, such as sleep. A failed read means the process
    // vanished in between.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    stat >> pidText >> name >> state;
    return !stat || state == "Z";
}

TEST(PtySession, KillsAProgramThatDoesNotEndAndItsChildren) {
    pid_t grandchild = 0;
    {
        PtySession s(sh("sleep 30 & echo \"child $!\"; exec sleep 30"));
        // The whole line, up to its newline, so the number is complete.
        ASSERT_TRUE(s.waitUntil([&] { return s.cursor().row == 1; }, "the child's number"));
        // "child " has 6 characters, so the number starts at index 6.
        grandchild = std::stoi(s.row(0).substr(6));
        // The program would sleep for 30 seconds, so 100 ms run out first. waitExit() then kills
        // it and reports TimedOut instead of the killing signal, and a later call gives the same
        // result.
        ExitStatus status = s.waitExit(Millis(100));
        EXPECT_EQ(status.kind, ExitStatus::TimedOut) << status;
        EXPECT_TRUE(s.waitUntil([&] { return gone(s.pid()); }, "the program gone"));
        EXPECT_EQ(s.waitExit().kind, ExitStatus::TimedOut);
    }
    // The destructor killed the process group, so the background sleep too;
    // a killed process takes a moment to be gone.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The limit of 10 seconds is well below the 30 the background sleep would take, so its natural
    // end is not mistaken for the kill.
    while (!gone(grandchild) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(gone(grandchild));
}

TEST(PtySession, ReadsWideCharactersCursorAndAttributes) {
    PtySession s(sh("printf 'gr\\303\\274\\303\\237e \\346\\227\\245\\346\\234\\254|\\n"
                    "\\033[7mrev\\033[0m \\033[1mbold\\033[0m \\033[31;44mred\\033[0m\\033[5;10Hx'; sleep 30"));
    // x is printed last and occurs nowhere earlier, so once it shows the rest is there too.
    ASSERT_TRUE(s.waitForText("x"));
    EXPECT_EQ(s.row(0), "grüße 日本|");
    // Cells are counted, not characters or bytes: the six cells before it are g, r, ü, ß, e and a
    // space. 日 and 本 take two cells each, which puts the bar in cell 10.
    EXPECT_EQ(s.cell(0, 6).text, "日");
    EXPECT_EQ(s.cell(0, 6).width, 2);
    EXPECT_EQ(s.cell(0, 10).text, "|");
    // Reverse cells show as r and bold ones as b. "red" has a colour but no style, so its cells
    // are dots here and appear in colourRow() instead.
    EXPECT_EQ(s.styleRow(1).substr(0, 14), "rrr.bbbb......");
    EXPECT_EQ(s.cell(1, 9).fg, 1);
    EXPECT_EQ(s.cell(1, 9).bg, 4);
    // -1 stands for the default colour, so it cannot be mixed up with colour 0.
    EXPECT_EQ(s.cell(1, 0).fg, -1);
    EXPECT_EQ(s.colourRow(1).substr(0, 14), ".........111..");
    // The escape sequence counts from 1 and the session from 0: row 5, column 10 is cell 4, 9, and
    // printing x moves the cursor on to 10.
    EXPECT_EQ(s.cursor(), (CursorPos{4, 10}));
}

TEST(PtySession, TracksCursorVisibilityAlternateScreenTitleAndBell) {
    // The first \007 ends the title sequence and is no bell; only the two after it are counted.
    PtySession s(sh("printf '\\033[?1049h\\033[?25l\\033]0;my title\\007\\007\\007done'; sleep 30"));
    ASSERT_TRUE(s.waitForText("done"));
    EXPECT_TRUE(s.altScreen());
    EXPECT_FALSE(s.cursorVisible());
    EXPECT_EQ(s.title(), "my title");
    EXPECT_EQ(s.bells(), 2);
}

TEST(PtySession, ChecksThatTheTerminalWasRestored) {
    {
        PtySession s(probe());
        ASSERT_TRUE(s.waitForTextOnRow(0, "probe"));
        EXPECT_TRUE(s.altScreen());
        EXPECT_FALSE(s.cursorVisible());
        s.type("q");
        // The probe restores the terminal on its way out, so its end has to be waited for before
        // the check.
        EXPECT_EQ(s.waitExit().code, 0);
        EXPECT_TRUE(s.terminalRestored());
    }
    {
        // 'n' leaves without ending curses.
        PtySession s(probe({"app"}));
        ASSERT_TRUE(s.waitForTextOnRow(0, "probe"));
        s.type("n");
        EXPECT_EQ(s.waitExit().code, 0);
        // Everything left changed must be named in one message: the screen, the cursor, the key
        // mode and the line settings.
        auto restored = s.terminalRestored();
        ASSERT_FALSE(restored);
        std::string message = restored.message();
        EXPECT_NE(message.find("alternate screen"), std::string::npos) << message;
        EXPECT_NE(message.find("cursor still hidden"), std::string::npos) << message;
        EXPECT_NE(message.find("application mode"), std::string::npos) << message;
        EXPECT_NE(message.find("echo, canonical input"), std::string::npos) << message;
    }
}

TEST(PtySession, FindsTheLastSettingOfAPrivateMode) {
    // No value means the mode was never touched, which is different from switched off.
    EXPECT_EQ(lastPrivateMode("", 25), std::nullopt);
    EXPECT_EQ(lastPrivateMode("\x1b[?25l", 25), false);
    // One sequence may set several modes, so 25 has to be found as the second number too.
    EXPECT_EQ(lastPrivateMode("\x1b[?25l text \x1b[?12;25h", 25), true);
    EXPECT_EQ(lastPrivateMode("\x1b[?1049h\x1b[?1h", 1), true);
    // Numbers are compared whole: 1049 starts with a 1 but says nothing about mode 1.
    EXPECT_EQ(lastPrivateMode("\x1b[?1049h", 1), std::nullopt);
    // The second sequence is cut off before its final letter, so the complete one before it still
    // counts.
    EXPECT_EQ(lastPrivateMode("\x1b[?1049h\x1b[?1049", 1049), true);
}

TEST(PtySession, ComparesTheScreenWithAPicture) {
    PtySession s(sh("printf 'first\\n  second  \\n\\nfourth'; sleep 30"));
    // The newline after the opening bracket is not part of the picture, and the spaces the program
    // printed after "second" are not compared.
    EXPECT_TRUE(s.waitForScreen(R"(
first
  second

fourth
)"));
    // The region starts at row 1 and covers as many rows as the text has lines, here "  second"
    // and the empty row.
    EXPECT_TRUE(s.waitForRegion(1, "  second\n\n"));
    EXPECT_EQ(s.snapshot(), "R\"(\nfirst\n  second\n\nfourth\n)\"");

    auto wrong = s.waitForScreen("first\nsecond\n", Millis(50));
    ASSERT_FALSE(wrong);
    std::string message = wrong.message();
    // Rows that differ are marked with an exclamation mark in both pictures, the expected one
    // without the indent and the real one with it; equal rows have a space there.
    EXPECT_NE(message.find("!  1|second"), std::string::npos) << message;
    EXPECT_NE(message.find("!  1|  second"), std::string::npos) << message;
    EXPECT_NE(message.find("   0|first"), std::string::npos) << message;
    EXPECT_NE(message.find("ready to paste:\nR\"(\nfirst\n"), std::string::npos) << message;
}

TEST(PtySession, WaitingEndsWithTheScreenWhenTextNeverComes) {
    PtySession s(sh("echo something else"));
    // The program ends by itself without printing the text, so the message shows the last screen
    // and how the program ended.
    auto seen = s.waitForText("never");
    ASSERT_FALSE(seen);
    EXPECT_NE(std::string(seen.message()).find("something else"), std::string::npos) << seen.message();
    EXPECT_NE(std::string(seen.message()).find("exited with code 0"), std::string::npos) << seen.message();
}

TEST(PtySession, MuchOutputAndMuchInputDoNotBlock) {
    {
        PtySession s(sh("seq 1 30000"));
        EXPECT_EQ(s.waitExit().code, 0);
        // The newline after the last number moves the cursor to row 23, the bottom of 24 rows,
        // which leaves the number on row 22.
        EXPECT_EQ(s.row(22), "30000");
        // Per length, newline included: 9 × 2, 90 × 3, 900 × 4, 9000 × 5 and 20001 × 6 bytes make
        // 168894.
        EXPECT_EQ(s.output().size(), 168894u + 30000u);  // digits and newlines, plus a CR each
    }
    {
        TempDir dir;
        PtyOptions o;
        o.cwd = dir.path();
        PtySession s(sh("cat > typed"), o);
        std::string line(99, 'x');
        std::string text;
        // The terminal turns each CR into a newline, so every line adds 100 bytes to the file and
        // 1000 lines make 100000. It also echoes them, so the session must read output while it is
        // still writing.
        for (int i = 0; i < 1000; i++)
            text += line + "\r";
        s.type(text);
        // C-d counts as the end of input only at the start of a line, which holds because the text
        // ends with a CR.
        s.press("C-d");
        EXPECT_EQ(s.waitExit().code, 0);
        EXPECT_EQ(readFile(dir.file("typed")).size(), 100000u);
    }
}

}  // namespace
