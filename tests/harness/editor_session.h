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
