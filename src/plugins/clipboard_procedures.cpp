// The selection to the system clipboard as shown text, and the clipboard's
// text back into the data at the cursor (plugins/clipboard.h).
#include <string>
#include <utility>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "plugins/clipboard.h"
#include "plugins/clipboard_exchange.h"
#include "plugins/shown_selection.h"
#include "plugins/terminal_output.h"

int placeonclipboard(FileEditor& e, const std::string& text) {
    const ClipboardTool tool = copyTool(currentClipboardEnvironment());
    if (tool.argv.empty()) {
        // No tool: the terminal emulator may keep it on its clipboard.
        if (!sendToTerminal(osc52Sequence(text))) {
            e.bell();
            e.message("Can't open clipboard");
            return -1;
        }
        return 0;
    }
    const ClipboardResult r = copyThrough(tool, text);
    if (!r.ok) {
        e.bell();
        e.messagef("failure setting clipboard: %s", r.reason.c_str());
        return -1;
    }
    return 0;
}

int takefromclipboard(FileEditor& e, std::string& text) {
    const ClipboardTool tool = pasteTool(currentClipboardEnvironment());
    if (tool.argv.empty()) {
        e.bell();
        e.message("can't openclipboard");
        return -1;
    }
    ClipboardResult r = pasteThrough(tool);
    if (!r.ok) {
        e.bell();
        e.messagef("can't get clipboarddata: %s", r.reason.c_str());
        return -1;
    }
    if (r.text.empty()) {
        e.bell();
        e.message("Clipboard is empty");
        return -1;
    }
    text = std::move(r.text);
    return 0;
}

int FileEditor::toclipboard() {
    std::string text;
    if (shownselection(*this, text) < 0 || placeonclipboard(*this, text) < 0)
        return -1;
    messagef("Placed %d bytes on clipboard", static_cast<int>(text.size()));
    return 0;
}

int FileEditor::pastclipboard() {
    std::string text;
    if (takefromclipboard(*this, text) < 0)
        return -1;
    const int64_t n = static_cast<int64_t>(text.size());
    // Parsing may look a field's width past the last character.
    const ScreenPart* part = activecolumn();
    text.append(static_cast<size_t>(part ? part->width + part->apart : 0), '\0');
    const int result = readshowntext(text.data(), n);
    if (result == 0)
        messagef("Pasted %d bytes from clipboard", static_cast<int>(n));
    return result;
}
