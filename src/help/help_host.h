// What the help viewer needs of the layers above it: handing the terminal to
// a pager, setting the screen up again after a resize, painting the editors
// again over the viewer and writing on the message line. The application
// installs the real one at start-up; until then (and in unit tests) a host
// that runs no pager, paints nothing and keeps messages as the pending one.
#pragma once

#include <string>
#include <vector>

class HelpHost {
  public:
    virtual ~HelpHost() = default;
    // Leaves the screen, runs argv[0] (looked up in PATH, no shell) with the
    // arguments argv[1..] in the foreground and waits for it, then takes the
    // screen back. Returns its exit status: 0 when it succeeded, another
    // value when it failed, was killed or could not start.
    virtual int runPager(const std::vector<std::string>& argv) = 0;
    // After a resize: the terminal set up again at its new size and the
    // current editor drawn, so the viewer can be opened again.
    virtual void screenResized() = 0;
    // The shown editor windows painted again over what covered them.
    virtual void repaintEditors() = 0;
    // Writes text on the current editor's message line (kept as the
    // pending message).
    virtual void message(const char* text) = 0;
};

// The host in use: the installed one, else the one that does nothing.
HelpHost& helpHost();
// Makes host the one in use (null puts the default back); the caller keeps
// ownership.
void installHelpHost(HelpHost* host);
