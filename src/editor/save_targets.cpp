// Saving under names: the target file of save as (and of saved selections),
// saving in place, and save as for named files (a copy) and for untitled
// buffers (which then become that file).
#include <cerrno>
#include <string>

#include "editor/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/paths.h"
#include "core/pending_message.h"
#include "editor/file_editor.h"
#include "store/platform.h"
#include "editor/dialog_screen.h"

namespace {

using platform::Handle;
using platform::invalidHandle;

// The editor that shows the file with identity info, or null. Editors and
// files without a known identity (no links) match nothing.
const FileEditor* editorShowing(const platform::FileInformation& info) {
    if (info.numberoflinks == 0)
        return nullptr;
    for (const auto& e : editorList.editors) {
        const platform::FileInformation& other = e->mem.fileinfo;
        if (other.numberoflinks != 0 && other.volumeserial == info.volumeserial &&
            other.fileindex == info.fileindex)
            return e.get();
    }
    return nullptr;
}

// Opens the existing file at path for writing and empties it, once the user
// has allowed it and no editor shows it. The file emptied is the one
// checked: a symbolic link, or another file put under the name meanwhile,
// is refused rather than followed.
Handle overwriteTarget(FileEditor& e, const char* path) {
    const int key = e.ask("%s exists, overwrite? (y/n)", path);
    if (key != 'y' && key != 'Y') {
        e.message("Not saved");
        return invalidHandle;
    }
    Handle reader = platform::openFile(path, platform::OpenMode::read);
    if (reader == invalidHandle) {
        e.messagef("Can't open %s for reading", path);
        return invalidHandle;
    }
    platform::FileInformation checked;
    const bool known = platform::fileInformation(reader, &checked);
    platform::closeFile(reader);
    if (!known) {
        e.messagef("Can't get fileinfo for %s", path);
        return invalidHandle;
    }
    if (const FileEditor* other = editorShowing(checked)) {
        e.bell();
        e.messagef("User error: %s is open.", other->filename.c_str());
        return invalidHandle;
    }
    Handle writer = platform::openFile(path, platform::OpenMode::overwrite);
    platform::FileInformation opened;
    if (writer != invalidHandle && platform::fileInformation(writer, &opened) && platform::sameFile(opened, checked) &&
        (opened.device || platform::setEndOfFile(writer, 0)))
        return writer;
    if (writer != invalidHandle)
        platform::closeFile(writer);
    e.messagef("Can't open %s", path);
    return invalidHandle;
}

// The system's text for a failed save, or "" when there is none.
std::string saveErrorText(int result, int error) {
    return result == saveFailed && error != 0 ? platform::errorText(error) : "";
}

// Save as of an untitled buffer: the target (holding one NUL byte, as the
// zero file behind the buffer does) becomes the store's file, so writing the
// changed blocks gives the whole content, and the buffer is that file after.
int saveUntitledAs(FileEditor& e, const std::string& path) {
    Handle target = e.opentarget(path.c_str());
    if (target == invalidHandle) {
        e.bell();
        return -1;
    }
    int result;
    {
        InterruptHold hold;
        const std::string oldname = e.mem.name();
        const platform::FileInformation oldinfo = e.mem.fileinfo;
        Handle old = e.mem.exchangehandle(target);
        e.mem.setname(path.c_str());
        // The target is the file the store now reads, for savechanges' check.
        platform::fileInformation(target, &e.mem.fileinfo);
        result = e.mem.savechanges();
        if (result == 0) {
            e.filename = path;
            e.modified = 0;
            platform::closeFile(old);
        } else {
            // Back on the zero file; the store's information of it too, so
            // that the target is never taken for this buffer's file.
            e.mem.setname(oldname.c_str());
            platform::closeFile(e.mem.exchangehandle(old));
            e.mem.fileinfo = oldinfo;
        }
    }
    if (result == 0) {
        e.messagef("Saved all to %s", path.c_str());
        return 0;
    }
    const std::string text = saveErrorText(result, e.mem.errorstate);
    if (!text.empty())
        e.messagef("%s: %s", path.c_str(), text.c_str());
    else
        e.messagef("Error writing to %s", path.c_str());
    return -1;
}

// Save as of a named file: a copy; the editor stays on its own file.
int saveCopyAs(FileEditor& e, const std::string& path) {
    Handle target = e.opentarget(path.c_str());
    if (target == invalidHandle) {
        e.bell();
        return -1;
    }
    int result, error = 0;
    {
        InterruptHold hold;
        errno = 0;
        result = e.mem.savetofile(target);
        // Errors of network file systems and full disks may show only here.
        if (result == 0 && !platform::flushFile(target))
            result = -1;
        if (result != 0)
            error = platform::lastError();
        if (!platform::closeFile(target) && result == 0) {
            result = -1;
            error = platform::lastError();
        }
    }
    if (result == 0) {
        e.messagef("Saved all to %s", path.c_str());
        return 0;
    }
    if (error != 0)
        e.messagef("%s: %s", path.c_str(), platform::errorText(error).c_str());
    else
        e.messagef("Error writing to %s", path.c_str());
    e.bell();
    return -1;
}

} // namespace

Handle FileEditor::opentarget(const char* path) {
    Handle h = platform::openFile(path, platform::OpenMode::createNew);
    if (h == invalidHandle) {
        if (platform::lastError() != EEXIST) {
            messagef("Can't open %s", path);
            return invalidHandle;
        }
        h = overwriteTarget(*this, path);
        if (h == invalidHandle)
            return invalidHandle;
    }
    const unsigned char zero = 0;
    if (platform::writeSequential(h, 1, &zero) != 1) {
        messagef("write to %s failed", path);
        platform::closeFile(h);
        return invalidHandle;
    }
    platform::setPosition(h, 0);
    return h;
}

bool FileEditor::flushforsave() {
    if (flushscreen())
        return true;
    messagef("Not saved: %s", unstoredreason().c_str());
    return false;
}

int FileEditor::saveinplace() {
    if (!flushforsave())
        return 1;
    if (mem.untitled())
        return saveas() == 0 ? 0 : 1;
    int result;
    {
        InterruptHold hold;
        result = mem.savechanges();
    }
    if (result == 0) {
        messagef("Saved %s", filename.c_str());
        modified = 0;
        return 0;
    }
    const std::string text = saveErrorText(result, mem.errorstate);
    if (result == saveNotTheFile)
        messagef("Not saved: %s is another file now", filename.c_str());
    else if (!text.empty())
        message(text.c_str());
    else
        messagef("Can't save %s", filename.c_str());
    return 1;
}

int FileEditor::saveunder(const char* chosen) {
    if (!flushforsave())
        return -1;
    const std::string path = absolutePath(chosen);
    return mem.untitled() ? saveUntitledAs(*this, path) : saveCopyAs(*this, path);
}

int FileEditor::saveas() {
    if (!flushforsave())
        return -1;
    clearPendingMessage();
    for (;;) {
        const char* chosen = selectFileRetrying("Save as", "*");
        if (!chosen) {
            refreshAllWindows();
            return -1;
        }
        refreshAllWindows();
        if (saveunder(chosen) == 0)
            return 0;
    }
}
