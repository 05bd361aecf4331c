// The system clipboard, reached through the clipboard tool of the session:
// wl-copy and wl-paste under Wayland (WAYLAND_DISPLAY), xclip or else xsel
// under X (DISPLAY). Without one, copying goes to the terminal as the OSC 52
// sequence, which terminal emulators turn into their clipboard; pasting
// needs a tool. Every tool runs with a time limit, so one that hangs (an X
// server that does not answer) costs the user a few seconds, never the
// session.
#pragma once

#include <string>
#include <vector>

// The tool commands for one direction; empty argv when none applies.
struct ClipboardTool {
    std::string name;               // what messages call it: "xclip"
    std::vector<std::string> argv;  // the command
};

// The environment the choice depends on, so tests can give their own.
struct ClipboardEnvironment {
    std::string waylanddisplay;  // WAYLAND_DISPLAY
    std::string display;         // DISPLAY
    // Whether a program of that name is on PATH.
    bool (*installed)(const char* program) = nullptr;
};
ClipboardEnvironment currentClipboardEnvironment();

// The first tool that applies, for copying (the text on its standard input)
// and for pasting (the text on its standard output).
ClipboardTool copyTool(const ClipboardEnvironment& env);
ClipboardTool pasteTool(const ClipboardEnvironment& env);

// The OSC 52 sequence that asks the terminal to put text on the clipboard:
// ESC ] 52 ; c ; base64(text) BEL.
std::string osc52Sequence(const std::string& text);
// Standard base64 with padding.
std::string base64(const std::string& bytes);

// Milliseconds a clipboard tool may take; ZUB_CLIPBOARD_TIMEOUT_MS
// overrides the default 3000 (for slow remote X sessions).
int clipboardTimeoutMs();

// The outcome of one clipboard exchange: ok, or the reason for the message line.
struct ClipboardResult {
    bool ok = false;
    std::string text;    // pasted text
    std::string reason;  // "xclip exited with 1"
};
// Puts text on the clipboard through tool. Runs the tool with the time limit.
ClipboardResult copyThrough(const ClipboardTool& tool, const std::string& text);
// Takes the clipboard's text through tool.
ClipboardResult pasteThrough(const ClipboardTool& tool);
