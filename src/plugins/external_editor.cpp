// editdata: the selection as shown text goes into a temporary file, the
// user's editor runs on it with the terminal handed over, and the text it
// leaves is read back into the data as one change undo takes back.
#include "plugins/external_editor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/temp_files.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "plugins/child_process.h"
#include "plugins/shown_selection.h"
#include "store/platform.h"

std::string chooseEditor(const char* visual, const char* editor) {
    if (visual && *visual)
        return visual;
    if (editor && *editor)
        return editor;
    return "vi";
}

std::vector<std::string> editorCommand(const std::string& editor, const std::string& path) {
    if (editor.find_first_of(" \t\n'\"\\$`;&|<>*?[]#~(){}") == std::string::npos)
        return {editor, path};
    return {"/bin/sh", "-c", editor + " \"$@\"", editor, path};
}

namespace {

// The editor is chosen on the first use and kept for the run.
const std::string& userEditor() {
    static const std::string editor = chooseEditor(std::getenv("VISUAL"), std::getenv("EDITOR"));
    return editor;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t w = write(fd, text.data() + done, text.size() - done);
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Reads path whole, with pad zero bytes after it. False when it cannot be read.
bool readBack(const char* path, int64_t pad, std::string& text) {
    platform::Handle h = platform::openFile(path, platform::OpenMode::read);
    if (h == platform::invalidHandle)
        return false;
    const int64_t size = platform::fileSize(h);
    bool read = size >= 0;
    if (read) {
        text.assign(static_cast<size_t>(size + pad), '\0');
        read = platform::readAt(h, 0, size, text.data()) == size;
        text.resize(static_cast<size_t>(size));
    }
    platform::closeFile(h);
    return read;
}

} // namespace

int FileEditor::editdata() {
    std::string text;
    const int shown = shownselection(*this, text);
    if (shown < 0) {
        bell();
        return shown;
    }
    char path[4096];
    int fd = -1;
    if (makeTempName(path, sizeof path, "zubtmp-XXXXXX", &fd) < 0) {
        message("Failed to create to create temporary file");
        return -1;
    }
    const bool written = writeAll(fd, text);
    close(fd);
    if (!written) {
        unlink(path);
        bell();
        messagef("Can't write %s", path);
        return -1;
    }
    const int64_t cursor = cursoritemoffset();
    int64_t start = 0;
    selectionrange(start);

    ChildOptions o;
    o.foreground = true;
    screen().handOver();
    const ChildResult r = runChild(editorCommand(userEditor(), path), o);
    screen().takeBack();
    // The windows are made and drawn anew now, so that the redraw of the
    // new layout does not use up the message said below.
    screenChanged();
    refreshview();

    if (!r.succeeded()) {
        moveto(cursor);
        unlink(path);
        bell();
        messagef("%s %s: nothing changed", userEditor().c_str(), childFailure(r, o).c_str());
        return 0;
    }
    const ScreenPart* part = activecolumn();
    std::string edited;
    if (!readBack(path, part ? part->width + part->apart : 0, edited)) {
        moveto(cursor);
        messagef("Can't open %s for reading", path);
        return -1;
    }
    if (edited.empty()) {
        moveto(cursor);
        unlink(path);
        message("Nothing to insert: the edited text is empty");
        return 0;
    }
    moveto(start);
    const int result = readshowntext(edited.data(), static_cast<int64_t>(edited.size()));
    moveto(cursor);
    unlink(path);
    if (result == 0)
        message("Changes inserted");
    return result;
}
