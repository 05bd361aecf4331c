// The selection to the system clipboard as shown text, and the clipboard's
// text back into the data at the cursor (plugins/clipboard.h).
#include <string>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "plugins/clipboard.h"
#include "plugins/shown_selection.h"
#include "plugins/terminal_output.h"

int FileEditor::toclipboard() {
    std::string text;
    if (shownselection(*this, text) < 0)
        return -1;
    const ClipboardTool tool = copyTool(currentClipboardEnvironment());
    if (tool.argv.empty()) {
        // No tool: the terminal emulator may keep it on its clipboard.
        if (!sendToTerminal(osc52Sequence(text))) {
            bell();
            message("Can't open clipboard");
            return -1;
        }
        messagef("Placed %d bytes on clipboard", static_cast<int>(text.size()));
        return 0;
    }
    const ClipboardResult r = copyThrough(tool, text);
    if (!r.ok) {
        bell();
        messagef("failure setting clipboard: %s", r.reason.c_str());
        return -1;
    }
    messagef("Placed %d bytes on clipboard", static_cast<int>(text.size()));
    return 0;
}

int FileEditor::pastclipboard() {
    const ClipboardTool tool = pasteTool(currentClipboardEnvironment());
    if (tool.argv.empty()) {
        bell();
        message("can't openclipboard");
        return -1;
    }
    ClipboardResult r = pasteThrough(tool);
    if (!r.ok) {
        bell();
        messagef("can't get clipboarddata: %s", r.reason.c_str());
        return -1;
    }
    const int64_t n = static_cast<int64_t>(r.text.size());
    if (n == 0) {
        bell();
        message("Clipboard is empty");
        return -1;
    }
    // Parsing may look a field's width past the last character.
    const ScreenPart* part = activecolumn();
    r.text.append(static_cast<size_t>(part ? part->width + part->apart : 0), '\0');
    const int result = readshowntext(r.text.data(), n);
    if (result == 0)
        messagef("Pasted %d bytes from clipboard", static_cast<int>(n));
    return result;
}
