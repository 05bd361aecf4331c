// The clipboard procedures through the real binary where a test needs more
// than keys: an X server (Xvfb) with xclip for the round trip, and the raw
// terminal output for the OSC 52 sequence sent when no tool is there. The
// failing and hanging tools are a case folder
// (cases/plugins-clipboard-tool-failing-or-hanging-is-reported).
//
// Keys (from the test's configuration): Alt-u toclipboard, Alt-i pastclipboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

const char* const clipboardKeys = "keys 27 117 = toclipboard\nkeys 27 105 = pastclipboard\n";

bool onPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// An X server of its own for the test, on the display it chose; ends with
// the object.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x200x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        char buf[32] = {};
        ssize_t n = 0, got;
        while (n < 31 && (got = read(fds[0], buf + n, 1)) == 1 && buf[n] != '\n')
            n++;
        close(fds[0]);
        if (n > 0)
            name = std::string(":") + std::string(buf, static_cast<size_t>(n));
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    const std::string& display() const { return name; }

  private:
    pid_t pid = -1;
    std::string name;
};

// What xclip finds on the clipboard of display.
std::string clipboardOf(const std::string& display) {
    const std::string command = "DISPLAY=" + display + " xclip -selection clipboard -out";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return "";
    std::string text;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    pclose(p);
    return text;
}

PtyOptions clipboardOptions(const TempDir& dir) {
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.write("zubrc", clipboardKeys);
    return o;
}

} // namespace

// Copied as the text column shows it (a line ending in CR LF), found on
// the X clipboard, and pasted back over other bytes.
TEST(Clipboard, XclipRoundTripUnderXvfb) {
    if (!onPath("Xvfb") || !onPath("xclip"))
        GTEST_SKIP() << "Xvfb and xclip are needed (scripts/setup installs them)";
    VirtualDisplay x;
    if (x.display().empty())
        GTEST_SKIP() << "Xvfb did not start";
    TempDir dir;
    const std::string f = dir.write("f", "ABCDEFGH");
    PtyOptions o = clipboardOptions(dir);
    o.env["DISPLAY"] = x.display();
    PtySession s({ZUB_BINARY, "f"}, o);
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("Right");
    s.press("F12");
    s.press("Right");
    s.press("Right");  // BCD
    s.press("M-u");
    ASSERT_TRUE(s.waitForText("Placed 5 bytes on clipboard"));
    EXPECT_EQ(clipboardOf(x.display()), "BCD\r\n");
    s.press("F12");
    s.press("Right");
    s.press("Right");  // offset 5
    s.press("M-i");
    ASSERT_TRUE(s.waitForText("Pasted 5 bytes from clipboard"));
    ASSERT_TRUE(s.waitForTextOnRow(1, "ABCDEBCD"));
    ASSERT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("ABCDEBCD"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// Without DISPLAY and WAYLAND_DISPLAY the selection goes to the terminal as
// OSC 52; pasting needs a tool and says so.
TEST(Clipboard, WithoutAToolCopyingSendsOsc52AndPastingRefuses) {
    TempDir dir;
    dir.write("f", "ABCDEFGH");
    PtySession s({ZUB_BINARY, "f"}, clipboardOptions(dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("F12");
    s.press("Right");
    s.press("Right");  // ABC
    s.press("M-u");
    ASSERT_TRUE(s.waitForText("Placed 5 bytes on clipboard"));
    EXPECT_TRUE(s.waitForOutput("\033]52;c;QUJDDQo=\a"));  // base64 of "ABC\r\n"
    s.press("M-i");
    EXPECT_TRUE(s.waitForText("can't openclipboard"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
