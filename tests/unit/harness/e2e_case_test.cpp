// The data-driven case runner: loading case folders and running them, on
// programs other than zub (a case may name its own cmd).
#include "harness/e2e_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Tests that load or run the case unchanged use this folder in place. A test that needs changes
// goes through variant(), which works on a copy, so the case in the source tree keeps its content.
const std::string exampleCase = ZUB_SOURCE_DIR "/tests/unit/harness/cases/sh-append";

// Writes a case folder named name under root from file name -> content.
std::string writeCase(const TempDir& root, const std::string& name,
                      const std::map<std::string, std::string>& files) {
    // The folder is made even when files is empty; the test of findCases() relies on that to get
    // folders with nothing in them. A folder that is already there is no error.
    std::filesystem::create_directories(root.file(name));
    for (const auto& [file, content] : files)
        root.write(name + "/" + file, content);
    // The full path is returned because loadCase() and readCase() take a folder, not a name under
    // root.
    return root.file(name);
}

// The example case with some of its files replaced.
std::string variant(const TempDir& root, const std::string& name,
                    const std::map<std::string, std::string>& changes) {
    // The copy has no overwrite option, so it throws if a file of the case already exists at the
    // target: each call needs a name not yet used under root.
    std::filesystem::copy(exampleCase, root.file(name), std::filesystem::copy_options::recursive);
    // The changes are written after the copy so that they win over the copied files. A file not
    // named in changes keeps the example's content, and a name the example lacks is added.
    for (const auto& [file, content] : changes)
        root.write(name + "/" + file, content);
    return root.file(name);
}

::testing::AssertionResult run(const std::string& dir, const std::string& program = "/bin/false") {
    // The default program only matters to a case without a cmd. /bin/false prints nothing and ends
    // with 1, so a case that lost its cmd by mistake would hardly pass by chance.
    std::string error;
    auto c = loadCase(dir, error);
    // A case that does not load becomes a failed assertion with the loader's text, so callers can
    // tell it from a mismatch by the message.
    if (!c)
        return ::testing::AssertionFailure() << "load failed: " << error;
    return runCase(*c, program);
}

TEST(E2eCase, LoadsEveryFileOfACase) {
    std::string error;
    auto c = loadCase(exampleCase, error);
    // The assertion must end the test here, because the lines below dereference c.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "sh-append");
    EXPECT_EQ(c->cmd.size(), 4u);
    // A missing args file is told apart from an empty one: the field is unset, not an empty list.
    EXPECT_FALSE(c->args);
    EXPECT_EQ(c->rows, 10);
    EXPECT_EQ(c->cols, 60);
    EXPECT_EQ(c->env.at("NAME"), "case");
    EXPECT_EQ(c->status, "3");
    EXPECT_EQ(c->rc, "keys x\n");
    // The keys are kept as written, with the newline at the end of the file; it is parseKeys()
    // that skips line ends.
    EXPECT_EQ(c->keys, "<wait:file?>world<Enter>\n");
    // Each line of the expect file becomes one check, here still as text.
    EXPECT_EQ(c->expect, (std::vector<std::string>{"@-3=appended", "!file? there"}));
    EXPECT_EQ(c->bells, 2);
    EXPECT_EQ(c->quit, "");
    // in and out are unset when the case has no such file, so both are tested before they are
    // dereferenced.
    ASSERT_TRUE(c->in && c->out);
    EXPECT_EQ(*c->in, bytesOf("hello "));
    EXPECT_EQ(*c->out, bytesOf("hello world"));
}

TEST(E2eCase, RunsACaseAndChecksFileScreenChecksBellsAndStatus) { EXPECT_TRUE(run(exampleCase)); }

// $RUN stands for the run directory in what the program is given and in
// what is expected; the message of a failure writes the directory as $RUN.
TEST(E2eCase, RunDirectoryIsWrittenAsRun) {
    TempDir root;
    // The last line of cmd, sh, becomes $0 of the script, so the line from args arrives as $1. The
    // script prints no newline before it reads, so the echo of the typed text lands on the same
    // row, and pwd then prints the directory on the next one.
    std::string dir = writeCase(root, "run", {{"cmd", "/bin/sh\n-c\nprintf '%s|%s|' \"$1\" \"$WHERE\"; read -r x; pwd\nsh\n"},
                                              {"args", "$RUN/arg\n"},
                                              {"env", "WHERE=$RUN/env\n"},
                                              {"keys", "<wait:$RUN/arg|$RUN/env|>typed $RUN<Enter>"},
                                              {"screen", "$RUN/arg|$RUN/env|typed $RUN\n$RUN\n"},
                                              {"status", "0"}});
    EXPECT_TRUE(run(dir));
    // run() loads the folder again on each call, so overwriting one file is enough to turn the
    // passing case into a failing one.
    root.write("run/screen", "nothing like it\n");
    auto result = run(dir);
    ASSERT_FALSE(result);
    // The program printed the real path of the directory, yet the picture in the message must hold
    // $RUN; otherwise a pasted picture would fit this one run only.
    EXPECT_NE(std::string(result.message()).find("ready to paste:\nR\"(\n$RUN/arg|$RUN/env|typed $RUN\n$RUN\n"),
              std::string::npos)
        << result.message();
}

// The quit keys are typed once the screen checks hold; the end is then
// waited for and its status is 0 unless the case says otherwise.
TEST(E2eCase, QuitKeysComeAfterTheChecksAndTheEndIsChecked) {
    TempDir root;
    // IFS= and -r keep the typed line as it is, and printf '%s' adds no newline, so the file in
    // holds exactly the three bytes of "bye" that out expects. The exit status is the case's own
    // argument.
    const char* script = "/bin/sh\n-c\necho ready; IFS= read -r line; printf '%s' \"$line\" > in; exit $1\nsh\n";
    // The check !bye proves the order: the terminal echoes what is typed, so if the quit keys went
    // out before the checks, "bye" would be on the screen. There is no status file, so the run
    // expects status 0.
    std::string dir = writeCase(root, "quit", {{"cmd", script},
                                               {"args", "0\n"},
                                               {"expect", "@0=ready\n!bye\n"},
                                               {"quit", "bye<Enter>"},
                                               {"out", "bye"}});
    EXPECT_TRUE(run(dir));
    // Only the argument changes, so the script now ends with 5 while the case still expects 0.
    root.write("quit/args", "5\n");
    auto result = run(dir);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("expected exit status 0, got 5"), std::string::npos)
        << result.message();
    // The script ends after reading one line and never prints "never", so the wait inside the quit
    // keys cannot hold. That failure has its own message, apart from the one for the other keys.
    root.write("quit/quit", "bye<Enter><wait:never>");
    result = run(dir);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("typing the quit keys failed"), std::string::npos)
        << result.message();
}

// The program finds its temporary directory and, with an rc, ZUBRC in the
// run directory; the case's env may set them otherwise.
TEST(E2eCase, TemporaryDirectoryAndConfigurationFileAreTheRuns) {
    TempDir root;
    // ${ZUBRC-none} gives "none" only when the variable is unset; an empty value would print as
    // empty. That shows the variable is not set at all without an rc.
    const char* script = "/bin/sh\n-c\necho \"tmp $TMPDIR\"; echo \"rc ${ZUBRC-none}\"\n";
    EXPECT_TRUE(run(writeCase(root, "plain", {{"cmd", script}, {"screen", "tmp $RUN\nrc none\n"}, {"status", "0"}})));
    // The rc file is empty here: its presence, not its content, is what sets ZUBRC.
    EXPECT_TRUE(run(writeCase(root, "rc", {{"cmd", script}, {"rc", ""}, {"screen", "tmp $RUN\nrc $RUN/zubrc\n"},
                                           {"status", "0"}})));
    // Values from env replace those the runner would set, and $RUN is expanded in them too.
    EXPECT_TRUE(run(writeCase(root, "env", {{"cmd", script}, {"rc", ""}, {"env", "TMPDIR=/x\nZUBRC=$RUN/other\n"},
                                            {"screen", "tmp /x\nrc $RUN/other\n"}, {"status", "0"}})));
}

TEST(E2eCase, RunsTheGivenProgramOnTheInputFileByDefault) {
    TempDir root;
    // Without cmd and args the given program gets the input file as its argument, so cat prints
    // the file's two lines.
    std::string dir = writeCase(root, "cat", {{"in", "line one\nline two\n"},
                                              {"screen", "line one\nline two\n"},
                                              {"status", "0"}});
    EXPECT_TRUE(run(dir, "/bin/cat"));
    // With an args file its lines are the arguments: echo receives "first arg" and "second" and
    // joins them with a space.
    std::string withArgs = writeCase(root, "echo", {{"args", "first arg\nsecond\n"},
                                                    {"screen", "first arg second\n"},
                                                    {"status", "0"}});
    EXPECT_TRUE(run(withArgs, "/bin/echo"));
}

TEST(E2eCase, ReportsEachKindOfMismatch) {
    TempDir root;
    // Each entry gives a folder name, the files to change in the example and the parts its message
    // must contain. In "out", the file holds "hello world" and "hello there" is expected; the
    // first six bytes agree, so the difference is at offset 6. The entry "all" breaks three things
    // at once and needs all three in one message, so the runner may not stop at the first
    // mismatch.
    struct {
        const char* name;
        std::map<std::string, std::string> changes;
        std::vector<std::string> inMessage;
    } cases[] = {
        {"out", {{"out", "hello there"}},
         {"bytes differ", "first difference at offset 6", "00000000: 68 65 6c 6c 6f 20 77",
          "screen at the end:\nR\"(\nsize 10 60"}},
        {"screen", {{"screen", "size 10 60\n"}}, {"screen differs", "!  1|rc keys x", "ready to paste"}},
        {"status", {{"status", "4"}}, {"expected exit status 4, got 3"}},
        {"all", {{"status", "4"}, {"out", "x"}, {"screen", "x"}},
         {"expected exit status 4, got 3", "bytes differ", "screen differs"}},
        {"signal", {{"status", "signal 15"}}, {"expected exit status signal 15, got 3"}},
        {"bells", {{"bells", "3"}}, {"expected 3 bells, got 2"}},
        {"expect", {{"expect", "appended\n@-3=appended!\n@0~r\n!world\n"}},
         {"screen checks not holding", "\n  @-3=appended!\n  @0~r\n    row 0 has styles \"\"", "\n  !world\n"}},
        // The program ends at once, so the wait fails without using up its timeout.
        {"wait", {{"keys", "<wait:never shown>"}, {"cmd", "/bin/sh\n-c\necho done\n"}},
         {"not holding within", "\n  never shown\n", "exited with code 0", "done", "typing the keys failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = run(variant(root, c.name, c.changes));
        // A case that passes by mistake ends the whole test here, so the entries after it are not
        // tried.
        ASSERT_FALSE(result);
        for (const auto& part : c.inMessage)
            EXPECT_NE(std::string(result.message()).find(part), std::string::npos) << result.message();
    }
}

TEST(E2eCase, RefusesMalformedCases) {
    TempDir root;
    // The name is the folder's name and shows up in the errors, which read "file of case", as in
    // "size of size". Where the faulty file expects nothing itself, a status file is added, so
    // that the case is not refused for having no expectation instead.
    struct {
        const char* name;
        std::map<std::string, std::string> files;
        const char* error;
    } cases[] = {
        {"nothing", {{"keys", "abc"}, {"quit", "<M-x>"}}, "expects nothing"},
        {"bells", {{"bells", "some"}}, "bells of bells"},
        {"expect", {{"expect", "fine\n@x y\n"}}, "expect of expect: bad screen check \"@x y\""},
        {"quit", {{"status", "0"}, {"quit", "<Bogus>"}}, "quit of quit: unknown key <Bogus>"},
        {"unknown", {{"status", "0"}, {"outt", ""}}, "unknown file \"outt\""},
        {"status", {{"status", "zero"}}, "status of status"},
        {"size", {{"status", "0"}, {"size", "24"}}, "size of size"},
        {"env", {{"status", "0"}, {"env", "NOEQUALS"}}, "NAME=VALUE"},
        {"keys", {{"status", "0"}, {"keys", "<Bogus>"}}, "unknown key <Bogus>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(loadCase(writeCase(root, c.name, c.files), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(E2eCase, ReadsACaseWithoutExpectationForTheSnapshotTool) {
    TempDir root;
    std::string error;
    // loadCase() refuses a folder that expects nothing; readCase() must accept the same folder,
    // since the snapshot tool runs before there is a picture to expect.
    auto c = readCase(writeCase(root, "new", {{"keys", "<F2>"}}), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->keys, "<F2>");
    EXPECT_FALSE(c->waitsForEnd());
}

// The snapshot tool prints the screen the keys leave, the run directory as
// $RUN, and says on standard error what else there is to know.
TEST(E2eCase, SnapshotToolPrintsTheScreenToPaste) {
    TempDir root;
    // The echo of the typed "go" fills row 0. The script then prints "here" in reverse video, the
    // directory and one bell, which the runs below look for as text, styles and bell count.
    std::string dir = writeCase(root, "snap", {{"cmd", "/bin/sh\n-c\nread -r x; printf '\\033[7mhere\\033[0m %s\\a' \"$(pwd)\"\n"},
                                               {"keys", "go<Enter>"}});
    // Standard error is merged into the pipe, so the summary line can be checked together with the
    // screen. If popen fails the output stays empty and the comparisons below fail.
    auto run = [&](const std::string& options) {
        std::string output;
        if (FILE* p = popen((std::string(ZUB_E2E_SNAPSHOT) + " " + options + " " + dir + " 2>&1").c_str(), "r")) {
            char buf[4096];
            // fread gives 0 at the end of the output, which ends the loop; a short read is
            // appended with its real length n.
            for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
                output.append(buf, n);
            pclose(p);
        }
        return output;
    };
    EXPECT_EQ(run(""), "go\nhere $RUN\n24x80; 1 bells; program exited with code 0\n");
    const std::string rows = run("--rows");
    // rfind with position 0 tests for a prefix. The row " 1~rrrr" gives the styles of row 1, four
    // reverse cells for "here"; rows 0 and 2 have no style line.
    EXPECT_EQ(rows.rfind(" 0|go\n 1|here $RUN\n 1~rrrr\n 2|\n", 0), 0u) << rows;
    EXPECT_NE(run("--bogus").find("usage: e2e_snapshot"), std::string::npos);
}

TEST(E2eCase, FindsCaseFoldersInOrder) {
    TempDir root;
    // The folders are made in reverse order, so a sorted result cannot come from the order of
    // creation. README.md is a plain file and must be left out.
    writeCase(root, "b-second", {});
    writeCase(root, "a-first", {});
    root.write("README.md", "not a case");
    EXPECT_EQ(findCases(root.path()), (std::vector<std::string>{"a-first", "b-second"}));
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(findCases(root.file("missing")).empty());
}

}  // namespace
