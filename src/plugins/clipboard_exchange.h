// One exchange with the system clipboard as a procedure makes it: the tool
// of the session chosen, run, and its failure put on the message line with
// a bell, so every procedure that copies or pastes reports alike.
#pragma once

#include <string>

class FileEditor;

// Puts text on the clipboard through the tool, or without one sends it to
// the terminal as OSC 52. 0, or -1 ("Can't open clipboard", "failure
// setting clipboard: REASON").
int placeonclipboard(FileEditor& e, const std::string& text);
// The clipboard's text through the paste tool. 0, or -1 ("can't
// openclipboard" without a tool, "can't get clipboarddata: REASON",
// "Clipboard is empty").
int takefromclipboard(FileEditor& e, std::string& text);
