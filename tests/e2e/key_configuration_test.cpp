// The key-configuration mode through the real binary: the prompts answered
// one by one (a loop over what the screen asks), the lines it appends, and a
// new start that reads them. Also its refusal of a file it cannot open and
// its start through a program name ending in "keyconfig".
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <regex>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The label of the prompt waiting for keys on the screen's last written
// row ("Press S-F4: "), or empty while there is none.
std::string promptLabel(const PtySession& s) {
    static const std::regex prompt("^Press (.+):$");
    const std::vector<std::string> rows = s.screenRows();
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (r->empty())
            continue;
        std::smatch m;
        return std::regex_match(*r, m, prompt) ? m[1].str() : "";
    }
    return "";
}

// Answers every prompt: the keys given for a label, Ctrl-A (bound already)
// for the others. Returns once the mode has ended.
::testing::AssertionResult answerPrompts(PtySession& s, const std::map<std::string, std::string>& answers) {
    if (auto r = s.waitForText("Press f"); !r)
        return r;
    s.type("f");
    if (auto r = s.waitForText("Press Alt-f"); !r)
        return r;
    s.press("M-f");
    for (int asked = 0; asked < 200; asked++) {
        std::string label;
        auto r = s.waitUntil([&] { return !(label = promptLabel(s)).empty() || s.screenContains("Keys appended"); },
                             "a prompt");
        if (!r)
            return r;
        if (label.empty())
            return ::testing::AssertionSuccess();
        auto answer = answers.find(label);
        if (answer != answers.end())
            s.keys(answer->second);
        else
            s.press("C-a");
        // The answer is written after the prompt before the next one comes.
        if (auto w = s.waitUntil([&] { return promptLabel(s) != label; }, "the answer to " + label); !w)
            return w;
    }
    return ::testing::AssertionFailure() << "more prompts than keys";
}

} // namespace

// Ctrl-N given for S-F4 and Ctrl-_ for F9 become keys lines in a CONTEXT of
// the terminal; keys zub knows already are not written. A new start with
// that file moves to the end of the file on Ctrl-N.
TEST(KeyConfiguration, WritesLinesTheNextStartUses) {
    TempDir dir;
    const std::string rc = dir.write("zubrc", "# mine\n");
    PtySession s({ZUB_BINARY, "-k", rc}, inDir(dir));
    ASSERT_TRUE(answerPrompts(s, {{"S-F4", "<C-n>"}, {"F9", "<31>"}}));
    EXPECT_TRUE(s.waitForText("Keys appended to " + rc));
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(textOf(readFile(rc)),
              "# mine\n"
              "\nCONTEXT TERM xterm-256color\n# apply if shell variable TERM=xterm-256color\n"
              "keys 14 = endfile #S-F4\n"
              "keys 31 = beginpage #F9\n"
              "CONTEXT TERM\n#general context\n");

    const std::string f = dir.write("f", std::string(1000, 'a'));
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = rc;
    PtySession again({ZUB_BINARY, "f"}, o);
    ASSERT_TRUE(again.waitForText("Press F1"));
    again.press("C-n");
    EXPECT_TRUE(again.waitForTextOnRow(23, "00999"));
    again.press("M-x");
    EXPECT_EQ(again.waitExit().code, 0);
}

// Without a file named, the lines go to the personal configuration file,
// made (with its directory) when there is none.
TEST(KeyConfiguration, WithoutAFileAppendsToThePersonalOne) {
    TempDir dir;
    PtySession s({ZUB_BINARY, "-k"}, inDir(dir));
    const std::string rc = dir.file(".config/zub/zubrc");
    ASSERT_TRUE(answerPrompts(s, {{"F10", "<C-n>"}}));
    EXPECT_TRUE(s.waitForText("Keys appended to " + rc));
    EXPECT_EQ(s.waitExit().code, 0);
    const std::string text = textOf(readFile(rc));
    EXPECT_NE(text.find("keys 14 = endpage #F10\n"), std::string::npos) << text;
}

TEST(KeyConfiguration, AFileThatCannotBeOpenedIsReported) {
    TempDir dir;
    const std::string rc = dir.file("missing/zubrc");
    PtySession s({ZUB_BINARY, "-k", rc}, inDir(dir));
    EXPECT_TRUE(s.waitForOutput("Can't open " + rc));
    EXPECT_EQ(s.waitExit().code, 255);
}

// Started as zubkeyconfig FILE, the mode appends to FILE; Alt-f sent as the
// same byte as f is warned about.
TEST(KeyConfiguration, ProgramNamedKeyconfigStartsTheMode) {
    TempDir dir;
    const std::string link = dir.file("zubkeyconfig");
    ASSERT_EQ(symlink(ZUB_BINARY, link.c_str()), 0);
    const std::string rc = dir.write("bindings", "");
    PtySession s({link, rc}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Press f"));
    s.type("f");
    ASSERT_TRUE(s.waitForText("Press Alt-f"));
    s.type("f");
    EXPECT_TRUE(s.waitForText("Alt-f and f give the same keycodes"));
    EXPECT_TRUE(s.waitForText("Key definition will be appended to " + rc));
}
