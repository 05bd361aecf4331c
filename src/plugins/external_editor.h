// The user's text editor: VISUAL, else EDITOR, else vi.
#pragma once

#include <string>
#include <vector>

// The editor command chosen from the values of VISUAL and EDITOR (null or
// empty when unset).
std::string chooseEditor(const char* visual, const char* editor);
// The command line that runs editor on path. The editor is the user's
// command and may carry arguments ("emacs -nw"): one with shell syntax in
// it runs through sh -c, with path given as a positional parameter, so the
// file name is never parsed by the shell; a plain name runs directly.
std::vector<std::string> editorCommand(const std::string& editor, const std::string& path);
