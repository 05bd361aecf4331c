#include "editor/editor_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/paths.h"
#include "core/pending_message.h"
#include "core/settings.h"
#include "core/temp_files.h"
#include "editor/file_editor.h"

EditorList editorList;

namespace {

// Makes the editor at index current, marks it for a full redraw and tells
// the user it was open already.
FileEditor* showAlreadyOpen(int index, const std::string& name) {
    editorList.current = index;
    editorList.redrawAll = true;
    FileEditor* e = editorList.editors[index].get();
    e->needlayout = true;
    pendingMessagef("Link to %s is already opened", name.c_str());
    return e;
}

int findByName(const std::string& name) {
    for (int i = 0; i < editorList.count; i++)
        if (editorList.editors[i]->filename == name)
            return i;
    return -1;
}

// The editor that shows the same file through another name (by device and
// inode), or -1. Files without a known identity match nothing.
int findByIdentity(const FileEditor& e) {
    if (e.mem.fileinfo.numberoflinks == 0)
        return -1;
    for (int i = 0; i < editorList.count; i++) {
        const FileEditor& other = *editorList.editors[i];
        if (other.mem.fileinfo.numberoflinks != 0 &&
            other.mem.fileinfo.volumeserial == e.mem.fileinfo.volumeserial &&
            other.mem.fileinfo.fileindex == e.mem.fileinfo.fileindex)
            return i;
    }
    return -1;
}

// Names that can be opened but not edited. Sets the pending message and
// returns true for one of them.
bool refuseUneditable(const std::string& name) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0)
        return false; // opening it tells why
    if (S_ISDIR(st.st_mode))
        setPendingMessage("Is a directory");
    else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        setPendingMessage("Not a file or device");
    else
        return false;
    return true;
}

// Why name did not open, as the pending message or errno tells it.
std::string refusal(const std::string& name) {
    const char* reason = *pendingMessage() ? pendingMessage() : errno ? strerror(errno) : "can't be read";
    return absolutePath(name) + ": " + reason;
}

// The refusals of refusedFiles from index from on in one text; they leave it.
std::string takeRefusals(size_t from = 0) {
    std::vector<std::string>& refused = editorList.refusedFiles;
    std::string text = "Can't open ";
    for (size_t i = from; i < refused.size(); i++)
        text += (i > from ? "; " : "") + refused[i];
    refused.erase(refused.begin() + static_cast<std::ptrdiff_t>(from), refused.end());
    return text;
}

void append(std::unique_ptr<FileEditor> e) {
    EditorList& l = editorList;
    l.editors.push_back(std::move(e));
    l.current = l.count;
    l.count++;
    l.redrawAll = true;
    l.firstShown = std::min(l.firstShown, l.current);
    l.endShown = std::max(l.endShown, l.firstShown + 1);
    l.endShown = std::min(l.endShown, l.count);
}

} // namespace

FileEditor* currentEditor() {
    EditorList& l = editorList;
    return l.current >= 0 && l.current < l.count ? l.editors[l.current].get() : nullptr;
}

FileEditor* openEditor(const std::string& given) {
    const bool zero = given == zeroFilePath();
    const std::string name = zero ? given : absolutePath(given);
    if (!zero) {
        int same = findByName(name);
        if (same >= 0)
            return showAlreadyOpen(same, name);
        if (refuseUneditable(name)) {
            errno = 0;
            return nullptr;
        }
    }
    auto e = std::make_unique<FileEditor>(name.c_str());
    if (e->mem.errorstate != 0)
        return nullptr;
    if (e->mem.filesize == 0) {
        setPendingMessage("Why edit zero sized files?");
        errno = 0;
        return nullptr;
    }
    if (!zero) {
        int same = findByIdentity(*e);
        if (same >= 0)
            return showAlreadyOpen(same, name);
    }
    FileEditor* opened = e.get();
    append(std::move(e));
    return opened;
}

FileEditor* openNextArgument() {
    // Before the first editor has control the main loop would clear a
    // pending message unseen: the refusals wait for reportrefusedfiles.
    const bool early = currentEditor() == nullptr;
    const size_t before = editorList.refusedFiles.size();
    // Each open starts without a pending message, so that a reason left is
    // its own; one waiting to be shown is put back when none was left.
    const std::string waiting = pendingMessage();
    FileEditor* opened = nullptr;
    while (!opened && settings.nextFileArgument < settings.programArgc) {
        const char* name = settings.programArgv[settings.nextFileArgument++];
        clearPendingMessage();
        errno = 0;
        opened = openEditor(name);
        if (!opened)
            editorList.refusedFiles.push_back(refusal(name));
    }
    if (!early && editorList.refusedFiles.size() > before)
        setPendingMessage(takeRefusals(before).c_str());
    else if (!*pendingMessage())
        setPendingMessage(waiting.c_str());
    return opened;
}

int FileEditor::reportrefusedfiles() {
    if (editorList.refusedFiles.empty())
        return 0;
    const std::string text = takeRefusals();
    // The cursor's offset takes the right end of the message line.
    if (!win || static_cast<int>(text.size()) < wincols - offsets.offsetwidth - 1) {
        message(text.c_str());
        return 0;
    }
    // Too long for the message line: shown on the rows above it until a key
    // is pressed, as a question is.
    ask("%s. Press a key", text.c_str());
    return 0;
}

FileEditor* newUntitled() {
    const int before = editorList.count;
    FileEditor* e = zeroFilePath().empty() ? nullptr : openEditor(zeroFilePath());
    if (!e) {
        chooseZeroFile();
        e = zeroFilePath().empty() ? nullptr : openEditor(zeroFilePath());
    }
    if (!e) {
        screen().bell();
        return nullptr;
    }
    if (editorList.count > before) {
        // The store goes by the name too: an untitled buffer is never saved
        // into the zero file, and has no outside changes.
        e->filename = "Untitled" + std::to_string(editorList.untitledCounter++);
        e->mem.setname(e->filename.c_str());
        // -R protects files; a new buffer has none.
        e->readonly = false;
    }
    if (showCurrent() == 0)
        editorList.redrawAll = true;
    return e;
}

FileEditor* openAndShow(const std::string& name) {
    FileEditor* e = openEditor(name);
    if (e) {
        showCurrent();
        e->refreshview();
    }
    return e;
}

FileEditor* openReadOnly(const std::string& name) {
    const int before = editorList.count;
    FileEditor* e = openEditor(name);
    if (!e)
        return nullptr;
    if (editorList.count > before)
        e->readonly = true;
    showCurrent();
    e->refreshview();
    return e;
}

std::unique_ptr<FileEditor> removeEditor(FileEditor* editor) {
    EditorList& l = editorList;
    auto it = std::find_if(l.editors.begin(), l.editors.end(),
                           [editor](const std::unique_ptr<FileEditor>& p) { return p.get() == editor; });
    if (it == l.editors.end())
        return nullptr;
    std::unique_ptr<FileEditor> owned = std::move(*it);
    l.editors.erase(it);
    l.count--;
    l.endShown = l.count;
    l.redrawAll = true;
    if (l.current >= l.count)
        l.current = l.count - 1;
    if (l.firstShown > l.current)
        l.firstShown = std::max(l.current, 0);
    return owned;
}

int showCurrent() {
    EditorList& l = editorList;
    auto& v = l.editors;
    if (l.current > l.endShown) {
        std::rotate(v.begin() + l.endShown, v.begin() + l.current, v.begin() + l.current + 1);
        l.current = l.endShown;
        l.endShown++;
    } else if (l.current < l.firstShown) {
        l.firstShown--;
        std::rotate(v.begin() + l.current, v.begin() + l.current + 1, v.begin() + l.firstShown + 1);
        l.current = l.firstShown;
    } else if (l.current == l.endShown) {
        if (l.current < l.count)
            l.endShown = l.current + 1;
        else
            l.current = l.count - 1;
    } else {
        return -1;
    }
    return 0;
}

int layoutWindows() {
    EditorList& l = editorList;
    const int avail = screen().height() - l.reservedLines;
    if (avail <= 1 || l.count == 0)
        return -1;
    l.endShown = std::min(std::max(l.endShown, l.firstShown + 1), l.count);
    if (l.current == l.firstShown) {
        while (l.endShown - l.firstShown > 1 && avail / (l.endShown - l.firstShown) <= 1)
            l.endShown--;
    } else {
        while (l.endShown - l.firstShown > 1 && avail / (l.endShown - l.firstShown) <= 1)
            l.firstShown++;
    }
    if (l.current < l.firstShown || l.current >= l.endShown) {
        l.firstShown = l.current;
        l.endShown = l.current + 1;
    }
    for (int i = l.firstShown; i < l.endShown; i++)
        if (l.editors[i]->makewindow(i - l.firstShown) < 0)
            return -1;
    l.redrawAll = false;
    return 0;
}

void refreshAllWindows() {
    EditorList& l = editorList;
    l.endShown = std::min(l.endShown, l.count);
    l.firstShown = std::max(l.firstShown, 0);
    for (int i = l.firstShown; i < l.endShown; i++) {
        FileEditor& e = *l.editors[i];
        if (e.win) {
            e.win->touch();
            e.win->stage();
        }
    }
    screen().update();
}

void destroyClosedEditors() {
    while (!editorList.closedEditors.empty())
        editorList.closedEditors.pop_back();
}
