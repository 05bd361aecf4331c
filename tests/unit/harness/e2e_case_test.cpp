// The data-driven case runner: loading case folders and running them, on
// programs other than zub (a case may name its own cmd).
#include "harness/e2e_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const std::string exampleCase = ZUB_SOURCE_DIR "/tests/unit/harness/cases/sh-append";

// Writes a case folder named name under root from file name -> content.
std::string writeCase(const TempDir& root, const std::string& name,
                      const std::map<std::string, std::string>& files) {
    std::filesystem::create_directories(root.file(name));
    for (const auto& [file, content] : files)
        root.write(name + "/" + file, content);
    return root.file(name);
}

// The example case with some of its files replaced.
std::string variant(const TempDir& root, const std::string& name,
                    const std::map<std::string, std::string>& changes) {
    std::filesystem::copy(exampleCase, root.file(name), std::filesystem::copy_options::recursive);
    for (const auto& [file, content] : changes)
        root.write(name + "/" + file, content);
    return root.file(name);
}

::testing::AssertionResult run(const std::string& dir, const std::string& program = "/bin/false") {
    std::string error;
    auto c = loadCase(dir, error);
    if (!c)
        return ::testing::AssertionFailure() << "load failed: " << error;
    return runCase(*c, program);
}

TEST(E2eCase, LoadsEveryFileOfACase) {
    std::string error;
    auto c = loadCase(exampleCase, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "sh-append");
    EXPECT_EQ(c->cmd.size(), 4u);
    EXPECT_FALSE(c->args);
    EXPECT_EQ(c->rows, 10);
    EXPECT_EQ(c->cols, 60);
    EXPECT_EQ(c->env.at("NAME"), "case");
    EXPECT_EQ(c->status, "3");
    EXPECT_EQ(c->rc, "keys x\n");
    EXPECT_EQ(c->keys, "<wait:file?>world<Enter>\n");
    ASSERT_TRUE(c->in && c->out);
    EXPECT_EQ(*c->in, bytesOf("hello "));
    EXPECT_EQ(*c->out, bytesOf("hello world"));
}

TEST(E2eCase, RunsACaseAndChecksFileScreenAndStatus) { EXPECT_TRUE(run(exampleCase)); }

TEST(E2eCase, RunsTheGivenProgramOnTheInputFileByDefault) {
    TempDir root;
    std::string dir = writeCase(root, "cat", {{"in", "line one\nline two\n"},
                                              {"screen", "line one\nline two\n"},
                                              {"status", "0"}});
    EXPECT_TRUE(run(dir, "/bin/cat"));
    std::string withArgs = writeCase(root, "echo", {{"args", "first arg\nsecond\n"},
                                                    {"screen", "first arg second\n"},
                                                    {"status", "0"}});
    EXPECT_TRUE(run(withArgs, "/bin/echo"));
}

TEST(E2eCase, ReportsEachKindOfMismatch) {
    TempDir root;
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
        // The program ends at once, so the wait fails without using up its timeout.
        {"wait", {{"keys", "<wait:never shown>"}, {"cmd", "/bin/sh\n-c\necho done\n"}},
         {"text \"never shown\"", "exited with code 0", "done", "typing the keys failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = run(variant(root, c.name, c.changes));
        ASSERT_FALSE(result);
        for (const auto& part : c.inMessage)
            EXPECT_NE(std::string(result.message()).find(part), std::string::npos) << result.message();
    }
}

TEST(E2eCase, RefusesMalformedCases) {
    TempDir root;
    struct {
        const char* name;
        std::map<std::string, std::string> files;
        const char* error;
    } cases[] = {
        {"nothing", {{"keys", "abc"}}, "expects nothing"},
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

TEST(E2eCase, FindsCaseFoldersInOrder) {
    TempDir root;
    writeCase(root, "b-second", {});
    writeCase(root, "a-first", {});
    root.write("README.md", "not a case");
    EXPECT_EQ(findCases(root.path()), (std::vector<std::string>{"a-first", "b-second"}));
    EXPECT_TRUE(findCases(root.file("missing")).empty());
}

}  // namespace
