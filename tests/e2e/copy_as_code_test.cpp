// Copy as text without a clipboard tool: the text goes to the terminal as
// OSC 52, and what it carries must be what xxd -i and base64 make of the
// same bytes. The file is named "selection", the name xxd -i takes for the
// array, so the tools run on it as it is. With a tool (a stand-in for
// xclip that keeps what it is given) the Python text must give the bytes
// back to Python, and the hex text to xxd -r -p.
//
// Keys (from the test's configuration): Alt-u copyascode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/editor_session.h"
#include "harness/loop_device.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// 200 bytes of every kind: the C array has a short last line, Base64 a
// padded one.
Bytes sampleBytes() {
    Bytes b;
    for (int i = 0; i < 200; i++)
        b.push_back(static_cast<unsigned char>(i * 37 + 11));
    return b;
}

// The whole file selected (F12 at the start, Shift-F4 to the end) and copied
// with the dialog's keys, until its report.
::testing::AssertionResult copyWholeFile(PtySession& s, const char* keys, const char* message) {
    if (auto r = s.waitForText("Press F1"); !r)
        return r;
    s.press("F12");
    s.press("S-F4");
    s.press("M-u");
    if (auto r = s.waitForText("Copy as"); !r)
        return r;
    if (auto r = s.keys(keys); !r)
        return r;
    return s.waitForText(message);
}

}  // namespace

// The OSC 52 sequence carries the base64 of the text, so equal sequences
// are equal texts.
TEST(CopyAsCode, Osc52TextEqualsXxdAndBase64) {
    struct Form {
        const char* keys;     // in the dialog
        const char* tool;     // the same text from the tools
        const char* message;
    };
    const Form forms[] = {
        {"<M-a><Enter>", "xxd -i selection | base64 -w0", "Copied 200 bytes as C array"},
        {"<M-b><Enter>", "base64 selection | base64 -w0", "Copied 200 bytes as Base64"},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.message);
        TempDir dir;
        dir.write("selection", sampleBytes());
        std::string expected;
        ASSERT_TRUE(runProgram({"sh", "-c", "cd '" + dir.path() + "' && " + f.tool}, &expected));
        ASSERT_FALSE(expected.empty());
        PtyOptions o = inDir(dir);
        o.env["ZUBRC"] = dir.write("zubrc", "keys 27 117 = copyascode\n");
        PtySession s({ZUB_BINARY, "selection"}, o);
        ASSERT_TRUE(copyWholeFile(s, f.keys, f.message));
        EXPECT_TRUE(s.waitForOutput("\033]52;c;" + expected + "\a"));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}

// The text a stand-in xclip on PATH was given, read back by the tools.
TEST(CopyAsCode, ThroughAToolPythonAndHexReadBack) {
    struct Form {
        const char* keys;
        const char* check;  // exits 0 when the copied text gives the bytes of "selection"
        const char* message;
    };
    const Form forms[] = {
        {"<M-p><Enter>",
         "python3 -c \"exec(open('copied').read()); import sys; "
         "sys.exit(selection != open('selection', 'rb').read())\"",
         "Copied 200 bytes as Python bytes"},
        {"<M-h><Enter>", "xxd -r -p copied | cmp -s - selection", "Copied 200 bytes as hex text"},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.message);
        TempDir dir;
        dir.write("selection", sampleBytes());
        ASSERT_EQ(mkdir(dir.file("bin").c_str(), 0755), 0);
        const std::string tool = dir.write("bin/xclip", "#!/bin/sh\ncat > \"$(dirname \"$0\")/../copied\"\n");
        ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
        PtyOptions o = inDir(dir);
        o.env["ZUBRC"] = dir.write("zubrc", "keys 27 117 = copyascode\n");
        o.env["PATH"] = dir.path() + "/bin:/usr/bin:/bin";
        o.env["DISPLAY"] = ":99";
        PtySession s({ZUB_BINARY, "selection"}, o);
        ASSERT_TRUE(copyWholeFile(s, f.keys, f.message));
        EXPECT_EQ(std::system(("cd '" + dir.path() + "' && " + f.check).c_str()), 0);
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}

// Without a selection nothing is asked.
TEST(CopyAsCode, WithoutASelectionSaysSo) {
    TempDir dir;
    dir.write("f", "ABC");
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.write("zubrc", "keys 27 117 = copyascode\n");
    PtySession s({ZUB_BINARY, "f"}, o);
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("M-u");
    EXPECT_TRUE(s.waitForText("No selection"));
    EXPECT_FALSE(s.screenContains("Copy as"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
