/*
 * Checks how a help text reaches an external pager: the command line is split into arguments, the
 * text is written to a temporary file and the pager is run on it. RecordingHost stands in for the
 * program around the pager and keeps what showWithPager hands it. PagerTest points TMPDIR at a
 * directory of its own before each of its tests and puts the variable back afterwards. A test
 * installs its host before it calls showWithPager, then checks the arguments, the file's contents,
 * the messages and that the file is gone.
 */
#include "help/help_pager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/temp_dir.h"
#include "help/help_host.h"

namespace {

// Records what the pager was asked to show and what the file held then.
class RecordingHost : public HelpHost {
  public:
    // status is what runPager will return: 0 for a pager that worked, 1 for one that failed.
    explicit RecordingHost(int status) : status(status) {}
    int runPager(const std::vector<std::string>& a) override {
        argv = a;
        // The file name is the last argument. It has to be read during the call, because
        // showWithPager has removed the file by the time it returns.
        std::ifstream in(a.back(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        content = all.str();
        return status;
    }
    void screenResized() override {}
    void repaintEditors() override {}
    void message(const char* text) override { messages.push_back(text); }

    int status;
    std::vector<std::string> argv;
    std::string content;
    std::vector<std::string> messages;
};

// Installs host and a private temporary directory for one test.
class PagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        // An unset TMPDIR and an empty one both give "" here; hadTmp tells them apart, so that
        // TearDown can unset the variable again.
        savedTmp = old ? old : "";
        hadTmp = old != nullptr;
        setenv("TMPDIR", dir.path().c_str(), 1);
    }
    void TearDown() override {
        // The host is a local of the test body, so its pointer must not stay installed for the
        // next test.
        installHelpHost(nullptr);
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TempDir dir;
    std::string savedTmp;
    bool hadTmp = false;
};

bool exists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(PagerCommand, SplitsAtBlanksAndKeepsTheFileWhole) {
    struct Case {
        const char* pager;
        std::vector<std::string> argv;
    } cases[] = {
        {"less", {"less", "/t/a b;c"}},
        {"  less\t-R  ", {"less", "-R", "/t/a b;c"}},
        {"sh -c 'x'", {"sh", "-c", "'x'", "/t/a b;c"}},  // no quoting either
        {"", {}},
        {" \t ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pager);
        // Only blanks and tabs of the pager string split it. The file name is added afterwards as
        // one argument, even with its own blank and semicolon, and a command of blanks alone gives
        // no arguments at all.
        EXPECT_EQ(pagerCommand(c.pager, "/t/a b;c"), c.argv);
    }
}

TEST(PagerCommand, LinesUsePagerReadsAnyBase) {
    struct Case {
        const char* text;
        long lines;
    } cases[] = {{nullptr, 250}, {"", 250}, {"10", 10}, {"0x10", 16}, {"010", 8},
                 {"0", 0},       {"ten", 250}, {"12x", 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        // The whole text must be a number, with the base taken from its prefix: "010" is 8, while
        // "12x" falls back to 250. "0" is a valid number and does not mean the default.
        EXPECT_EQ(linesUsePager(c.text), c.lines);
    }
}

TEST_F(PagerTest, TextGoesToTheFileInCrLfLinesWhichIsRemovedAfterwards) {
    RecordingHost host(0);
    installHelpHost(&host);
    EXPECT_EQ(showWithPager(splitHelpText("Title\n\nline one\nline two"), "less -R"), 0);
    ASSERT_EQ(host.argv.size(), 3u);
    EXPECT_EQ(host.argv[0], "less");
    EXPECT_EQ(host.argv[1], "-R");
    // rfind with position 0 finds only a match at the very start, so this tests the prefix.
    EXPECT_EQ(host.argv[2].rfind(dir.path() + "/zubhelp-", 0), 0u) << host.argv[2];
    EXPECT_EQ(host.content, "Title\r\n\r\nline one\r\nline two\r\n");
    EXPECT_FALSE(exists(host.argv[2]));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PagerTest, FailedPagerIsReported) {
    RecordingHost host(1);
    installHelpHost(&host);
    // The pager's status is handed on to the caller, and the file is removed after a failure as
    // well.
    EXPECT_EQ(showWithPager(splitHelpText("Title"), "mypager"), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "mypager " + host.argv.back() + " failed, switched to internal pager");
    EXPECT_FALSE(exists(host.argv.back()));
}
