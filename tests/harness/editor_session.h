// Options for running zub on a pseudo-terminal in a test directory: the
// working directory and the temporary directory are the test's own, so the
// program's files (the zero file, temporary names) stay inside it.
#pragma once

#include <string>

#include "harness/pty_session.h"
#include "harness/temp_dir.h"

inline PtyOptions inDir(const TempDir& dir, int rows = 24, int cols = 80) {
    PtyOptions o;
    o.cwd = dir.path();
    o.env["TMPDIR"] = dir.path();
    o.rows = rows;
    o.cols = cols;
    return o;
}

// F2 on a changed file, yes to the question, and the report of the save.
inline ::testing::AssertionResult saveWithF2(PtySession& s, const std::string& path) {
    s.press("F2");
    if (auto r = s.waitForText("Do you really want to save changes? (y/n)"); !r)
        return r;
    s.type("y");
    return s.waitForText("Saved " + path);
}

// Alt-x on a change not saved: the question comes, and "n" ends the program.
inline ::testing::AssertionResult leaveWithoutSaving(PtySession& s, const std::string& path) {
    s.press("M-x");
    if (auto r = s.waitForText("Save changes " + path + " before leaving? (y/n/c)"); !r)
        return r;
    s.type("n");
    const ExitStatus status = s.waitExit();
    if (!status.exited() || status.code != 0)
        return ::testing::AssertionFailure() << "ended " << status;
    return ::testing::AssertionSuccess();
}
