// Prints the screen a case folder leaves, ready to paste as its expectation
// (tests/e2e/cases/README.md):
//
//     e2e_snapshot [--rows] [--quit] CASE_DIR
//
// Sets the case up as the runner does, types its keys (with --quit also its
// quit keys), waits until the program has written nothing for a moment and
// prints the screen as a screen file holds it, the run directory written as
// $RUN. --rows prints every row with its number and, under a row with
// styles or colours, the styles and the foreground colours, to copy expect
// lines from. A summary (size, bells,
// whether the program still runs) goes to standard error. The case needs no
// expectation yet.
#include "harness/e2e_case.h"

#include <cstring>
#include <iostream>

namespace {

// Waits until the program has been quiet for a while, or the timeout.
void settle(PtySession& s) {
    const auto until = std::chrono::steady_clock::now() + defaultTimeout();
    while (std::chrono::steady_clock::now() < until) {
        const size_t before = s.output().size();
        if (!s.waitUntil([&] { return s.output().size() != before; }, "more output", Millis(400)))
            return;
    }
}

void printRows(PtySession& s, const CaseRun& run) {
    for (int r = 0; r < s.rows(); r++) {
        std::cout << (r < 10 ? " " : "") << r << "|" << run.shorten(s.row(r)) << "\n";
        const std::string styles = s.styleRow(r);
        if (styles.find_first_not_of('.') != std::string::npos)
            std::cout << (r < 10 ? " " : "") << r << "~" << styles.substr(0, styles.find_last_not_of('.') + 1)
                      << "\n";
        const std::string colours = s.colourRow(r);
        if (colours.find_first_not_of('.') != std::string::npos)
            std::cout << (r < 10 ? " " : "") << r << "^" << colours.substr(0, colours.find_last_not_of('.') + 1)
                      << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool rows = false, quit = false, understood = true;
    std::string dir;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--rows"))
            rows = true;
        else if (!std::strcmp(argv[i], "--quit"))
            quit = true;
        else if (dir.empty() && argv[i][0] != '-')
            dir = argv[i];
        else
            understood = false;
    }
    if (dir.empty() || !understood) {
        std::cerr << "usage: e2e_snapshot [--rows] [--quit] CASE_DIR\n";
        return 2;
    }
    std::string error;
    auto c = readCase(dir, error);
    if (!c) {
        std::cerr << error << "\n";
        return 1;
    }
    CaseRun run(*c, ZUB_BINARY);
    PtySession& s = run.session();
    int status = 0;
    for (const std::string* script : {&c->keys, quit ? &c->quit : nullptr}) {
        if (!script)
            continue;
        if (auto typed = s.keys(run.expand(*script)); !typed) {
            std::cerr << run.shorten(typed.message()) << "\n";
            status = 1;
            break;
        }
    }
    settle(s);
    if (rows)
        printRows(s, run);
    else
        std::cout << run.shorten(s.screenText());
    std::cout << std::flush;
    std::cerr << s.rows() << "x" << s.cols() << "; " << s.bells() << " bells; program ";
    if (s.running())
        std::cerr << "still running\n";
    else
        std::cerr << s.waitExit() << "\n";
    return status;
}
