// Running a helper program (a clipboard tool, file, the user's editor) in a
// child process, without a shell in between: the arguments reach the
// program as they are, so no file name can change what runs.
#pragma once

#include <string>
#include <vector>

struct ChildResult {
    enum Outcome {
        exited,      // status holds the exit status
        signalled,   // ended by a signal (status holds it)
        timedout,    // still running at the time limit: its process group was killed
        notstarted,  // fork or exec failed (error holds errno)
    };
    Outcome outcome = notstarted;
    int status = 0;
    int error = 0;
    std::string output;  // what the program wrote to its standard output, when captured

    bool succeeded() const { return outcome == exited && status == 0; }
};

struct ChildOptions {
    // Written to the program's standard input, which is then closed; with
    // giveinput false the program reads /dev/null.
    bool giveinput = false;
    std::string input;
    // Capture standard output into ChildResult::output (at most maxoutput
    // bytes are kept); otherwise it goes to /dev/null.
    bool captureoutput = false;
    size_t maxoutput = 64u << 20;
    // Milliseconds the program may take in all; 0 waits for ever (a program
    // the user works with, such as an editor).
    int timeoutms = 0;
    // The program runs in the foreground on the terminal (stdin, stdout and
    // stderr are the terminal's unless captured above); the keyboard
    // signals are ignored by zub while it runs.
    bool foreground = false;
};

// Runs argv[0] (searched in PATH) with argv. A timed-out program and
// everything it started in its process group are killed (SIGKILL). A
// program that leaves a child behind holding its output (a clipboard tool
// serving the selection) ends the wait when it exits itself, unless the
// output is captured.
ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options);

// How a failed run reads on the message line: "exited with 2", "was ended
// by signal 9", "did not finish within 3 s", "could not be started: ...".
std::string childFailure(const ChildResult& r, const ChildOptions& options);
