// Which clipboard tool is used where, the OSC 52 form, and how a tool that
// fails or hangs ends.
#include "plugins/clipboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>

#include "plugins/child_process.h"

namespace {

std::set<std::string> installedTools;
bool fakeInstalled(const char* program) { return installedTools.count(program) > 0; }

struct Choice {
    const char* wayland;
    const char* display;
    std::set<std::string> installed;
    std::string copy, paste;  // the tool names, "" for none
};

} // namespace

TEST(Clipboard, ToolFollowsTheSessionAndWhatIsInstalled) {
    const Choice table[] = {
        {"wayland-0", ":0", {"wl-copy", "wl-paste", "xclip"}, "wl-copy", "wl-paste"},
        {"", ":0", {"wl-copy", "wl-paste", "xclip", "xsel"}, "xclip", "xclip"},
        {"", ":0", {"xsel"}, "xsel", "xsel"},
        {"wayland-0", ":0", {"xclip"}, "xclip", "xclip"},  // XWayland
        {"wayland-0", "", {"xclip"}, "", ""},
        {"", "", {"wl-copy", "wl-paste", "xclip", "xsel"}, "", ""},
        {"", ":0", {}, "", ""},
    };
    for (const Choice& c : table) {
        SCOPED_TRACE(std::string(c.wayland) + "|" + c.display);
        installedTools = c.installed;
        const ClipboardEnvironment env{c.wayland, c.display, fakeInstalled};
        EXPECT_EQ(copyTool(env).name, c.copy);
        EXPECT_EQ(pasteTool(env).name, c.paste);
    }
    installedTools = {"xclip"};
    const ClipboardEnvironment x{"", ":1", fakeInstalled};
    EXPECT_EQ(copyTool(x).argv, (std::vector<std::string>{"xclip", "-selection", "clipboard", "-in"}));
    EXPECT_EQ(pasteTool(x).argv, (std::vector<std::string>{"xclip", "-selection", "clipboard", "-out"}));
}

TEST(Clipboard, Osc52CarriesTheTextInBase64) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64(std::string("\0\xff\x10", 3)), "AP8Q");
    EXPECT_EQ(osc52Sequence("ABC\r\n"), "\033]52;c;QUJDDQo=\a");
}

TEST(ChildProcess, InputOutputAndStatus) {
    ChildOptions o;
    o.giveinput = true;
    o.input = std::string(200000, 'x') + "end";  // more than a pipe holds
    o.captureoutput = true;
    o.timeoutms = 20000;
    const ChildResult r = runChild({"sh", "-c", "cat; exit 3"}, o);
    EXPECT_EQ(r.outcome, ChildResult::exited);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, o.input);
    EXPECT_EQ(childFailure(r, o), "exited with 3");

    const ChildResult missing = runChild({"/nonexistent/tool"}, ChildOptions{});
    EXPECT_EQ(missing.outcome, ChildResult::notstarted);
    EXPECT_EQ(childFailure(missing, o), "could not be started: No such file or directory");
}

// A tool that never finishes is killed with what it started, at the limit;
// one that leaves a child behind (as xclip does to serve the selection) ends
// the wait when it exits itself.
TEST(ChildProcess, TimeLimitKillsTheGroup) {
    ChildOptions o;
    o.giveinput = true;
    o.input = "text";
    o.timeoutms = 300;
    const ChildResult hung = runChild({"sh", "-c", "sleep 30 & sleep 30"}, o);
    EXPECT_EQ(hung.outcome, ChildResult::timedout);
    EXPECT_EQ(childFailure(hung, o), "did not finish within 1 s");

    o.timeoutms = 20000;
    const auto start = std::chrono::steady_clock::now();
    const ChildResult served = runChild({"sh", "-c", "cat >/dev/null; (sleep 5 </dev/null >/dev/null 2>&1 &); exit 0"}, o);
    EXPECT_TRUE(served.succeeded());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

// A tool gets its three streams and no other descriptor of zub's.
TEST(ChildProcess, OnlyTheStandardStreamsAreInherited) {
    // Open without O_CLOEXEC, as the store's handles are.
    const int kept = dup2(open("/dev/null", O_RDONLY), 57);
    ASSERT_EQ(kept, 57);
    ChildOptions o;
    o.captureoutput = true;
    o.timeoutms = 20000;
    const ChildResult r = runChild({"sh", "-c", "ls /proc/self/fd"}, o);
    close(kept);
    ASSERT_TRUE(r.succeeded());
    EXPECT_EQ(r.output.find("57\n"), std::string::npos) << r.output;
}
