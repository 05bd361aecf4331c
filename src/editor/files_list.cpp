// Opening further files (by a typed name or through the file question) and
// choosing an open editor from the list of all of them.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "core/pending_message.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "editor/windows.h"
#include "editor/dialog_screen.h"
#include "ui/list_select.h"

namespace {

// Why path did not open: the system's text when the open left an error
// number, otherwise the reason the open left (a file of size zero, the
// store's text).
void reportOpenFailure(const std::string& path) {
    FileEditor* e = currentEditor();
    if (!e)
        return;
    if (errno != 0) {
        e->messagef("Can't open %s: %s", path.c_str(), strerror(errno));
    } else {
        char reason[pendingMessageCapacity + 1];
        snprintf(reason, sizeof reason, "%s", pendingMessage());
        e->message(reason);
    }
}

// One line of the list of open editors: the name cut or padded to 53
// characters, and "*" for an editor with unsaved changes.
std::string openBufferLine(const FileEditor& e) {
    char line[64];
    snprintf(line, sizeof line, "%-53.53s  %c", e.filename.c_str(), e.bufchanged || e.modified ? '*' : ' ');
    return line;
}

} // namespace

int openFileLoop() {
    std::string start = "*";
    clearPendingMessage();
    for (;;) {
        const char* chosen = selectFileRetrying("Open file", start.c_str());
        if (!chosen) {
            refreshAllWindows();
            return -1;
        }
        const std::string path = chosen;
        refreshAllWindows();
        clearPendingMessage();
        errno = 0;
        if (openEditor(path))
            return 0;
        reportOpenFailure(path);
        start = path;
    }
}

int FileEditor::addfile() {
    if (openFileLoop() < 0)
        return -1;
    if (showCurrent() == 0)
        editorList.redrawAll = true;
    return 0;
}

int FileEditor::opendirect() {
    char name[256] = "";
    if (askLinef(name, "%s", "Filename: ") < 0) {
        message("No filename read");
        return -1;
    }
    clearPendingMessage();
    if (openAndShow(name))
        return openedFileResult;
    const char* chosen = selectFileRetrying("Open file", name);
    if (!chosen) {
        refreshAllWindows();
        return -1;
    }
    const std::string path = chosen;
    refreshAllWindows();
    if (openAndShow(path))
        return 0;
    refreshAllWindows();
    messagef("Error opening %s", path.c_str());
    return -1;
}

int FileEditor::askfile() { return opendirect(); }

int FileEditor::listfiles() {
    EditorList& l = editorList;
    std::vector<std::string> lines;
    for (const auto& e : l.editors)
        lines.push_back(openBufferLine(*e));
    std::vector<const char*> entries;
    for (const std::string& line : lines)
        entries.push_back(line.c_str());
    for (;;) {
        const int chosen = selectFromList("Select open buffer", entries.data(), static_cast<int>(entries.size()),
                                          l.current, nullptr, 60, 15);
        if (chosen == listResized) {
            screenChanged();
            refreshview();
            continue;
        }
        if (chosen < 0 || chosen >= l.count) {
            refreshAllWindows();
            return -1;
        }
        if (isShownIndex(chosen)) {
            refreshAllWindows();
            switchInPlace(chosen);
        } else {
            l.current = chosen;
            l.redrawAll = true;
            showCurrent();
        }
        return 0;
    }
}
