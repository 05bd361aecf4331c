// An installed tree moved elsewhere still finds its own data: the global
// configuration file, the zero file and the datatype directory in share/zub
// beside its bin/.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness/open_files.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Runs argv (no shell) with its output thrown away; its exit status, or -1.
int run(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout))
            _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// No personal configuration and no ZUBRC: only the installed one can be found.
PtyOptions bare(const TempDir& dir) {
    PtyOptions o;
    o.cwd = dir.path();
    o.env["TMPDIR"] = dir.path();
    return o;
}

} // namespace

TEST(Install, MovedTreeFindsItsOwnData) {
    TempDir dir;
    const std::string installed = dir.file("installed"), moved = dir.file("moved");
    ASSERT_EQ(run({"cmake", "--install", ZUB_BUILD_TREE, "--prefix", installed}), 0);
    ASSERT_EQ(rename(installed.c_str(), moved.c_str()), 0);
    const std::string zub = moved + "/bin/zub", data = moved + "/share/zub";
    {
        PtySession s({zub, "-h"}, bare(dir));
        // Long lines wrap on the terminal: look at what was written.
        EXPECT_TRUE(s.waitForOutput("Current configuration file: " + data + "/zubrc"));
        EXPECT_TRUE(s.waitForOutput("or " + data + "/zubrc")) << "the usage names it too";
        EXPECT_EQ(s.waitExit().code, 0);
        // The last line names the C library zub runs on: the shared one, or
        // the program itself when the library is linked in.
        EXPECT_EQ(s.output().find("unknown C library"), std::string::npos) << s.output();
    }
    PtySession s({zub}, bare(dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    EXPECT_EQ(s.output().find("Can't read"), std::string::npos) << "the installed zubrc is read";
    EXPECT_TRUE(holdsOpen(s.pid(), data + "/.neededbyzub")) << "the untitled editor is on the installed zero file";
    struct stat st;
    EXPECT_NE(lstat(dir.file(".neededbyzub").c_str(), &st), 0) << "and none is made in the temporary directory";
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    // The datatype file dialog starts in the installed datatype directory,
    // which holds the format library.
    PtySession types({zub, "-e", "readcontain"}, bare(dir));
    EXPECT_TRUE(types.waitForText("Read Datatype"));
    EXPECT_TRUE(types.waitForText("bmp-headers.zubda"));
    EXPECT_TRUE(types.waitForText(data + "/misc"));
    types.press("Esc");
    EXPECT_TRUE(types.waitForText("Cancelled"));
    types.press("M-x");
    EXPECT_EQ(types.waitExit().code, 0);
}
