// Saving under names: the target files of save as, saved selections, macro
// and marks files; saving in place; and save as for named files (a copy) and
// for untitled buffers (which then become that file).
#include <cerrno>
#include <string>

#include "editor/editor_list.h"
#include "core/paths.h"
#include "core/pending_message.h"
#include "editor/file_editor.h"
#include "editor/mounted_save.h"
#include "store/platform.h"
#include "store/target_file.h"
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
        if (other.numberoflinks != 0 && platform::sameFile(other, info))
            return e.get();
    }
    return nullptr;
}

// The existing target at path, once the user has allowed overwriting it:
// its information in *checked, taken of the name itself. Refused after
// reporting: a symbolic link (never written through), a directory, a file
// another editor shows.
bool overwriteAllowed(FileEditor& e, const char* path, platform::FileInformation* checked) {
    const int key = e.ask("%s exists, overwrite? (y/n)", path);
    if (key != 'y' && key != 'Y') {
        e.message("Not saved");
        return false;
    }
    if (!platform::linkInformation(path, checked)) {
        e.messagef("Can't get fileinfo for %s", path);
        return false;
    }
    if (checked->symboliclink || checked->directory) {
        e.messagef("Can't open %s", path);
        return false;
    }
    if (const FileEditor* other = editorShowing(*checked)) {
        e.bell();
        e.messagef("User error: %s is open.", other->filename.c_str());
        return false;
    }
    // A device is written in place: the same question as saving to it.
    return mountedWriteAllowed(e, path, *checked);
}

// Opens the existing file at path for writing in place and empties it
// (unless it is a device). The file opened is the one checked: a symbolic
// link, or another file put under the name meanwhile, is refused rather
// than followed.
Handle openInPlace(FileEditor& e, const char* path, const platform::FileInformation& checked) {
    Handle writer = platform::openFile(path, platform::OpenMode::overwrite);
    platform::FileInformation opened;
    if (writer != invalidHandle && platform::fileInformation(writer, &opened) &&
        platform::sameFile(opened, checked) && (opened.device || platform::setEndOfFile(writer, 0)))
        return writer;
    if (writer != invalidHandle)
        platform::closeFile(writer);
    e.messagef("Can't open %s", path);
    return invalidHandle;
}

// Whether path names nothing yet; false after reporting when that cannot be
// told.
bool isNewName(FileEditor& e, const char* path, bool* isnew) {
    platform::FileInformation info;
    if (platform::linkInformation(path, &info)) {
        *isnew = false;
        return true;
    }
    if (platform::lastError() == ENOENT) {
        *isnew = true;
        return true;
    }
    e.messagef("Can't open %s", path);
    return false;
}

// Writes the whole content to target and commits it; *reader, when given,
// receives a read-only handle on the file written. Returns 0, or the system
// error (-1 when none is known: a block of the content could not be read),
// target abandoned.
int writeContent(FileEditor& e, TargetFile& target, Handle* reader) {
    errno = 0;
    if (e.mem.savetofile(target.handle()) != 0) {
        const int error = platform::lastError();
        target.abandon();
        return error != 0 ? error : -1;
    }
    if (reader) {
        *reader = target.openreader();
        if (*reader == invalidHandle) {
            const int error = platform::lastError();
            target.abandon();
            return error != 0 ? error : -1;
        }
    }
    const int error = target.commit();
    if (error != 0 && reader) {
        platform::closeFile(*reader);
        *reader = invalidHandle;
    }
    return error;
}

// The report of a save as that failed with writeContent's error.
int saveAsFailed(FileEditor& e, const std::string& path, int error) {
    if (error > 0)
        e.messagef("%s: %s", path.c_str(), platform::errorText(error).c_str());
    else
        e.messagef("Error writing to %s", path.c_str());
    e.bell();
    return -1;
}

// Save as of an untitled buffer: the whole content goes to the target,
// which then becomes the store's file, so the buffer is that file after.
int saveUntitledAs(FileEditor& e, const std::string& path) {
    TargetFile target = e.opensaveas(path.c_str());
    if (!target.valid()) {
        e.bell();
        return -1;
    }
    int error;
    Handle reader = invalidHandle;
    error = writeContent(e, target, &reader);
    if (error == 0) {
        e.keepundobytes();
        e.mem.becomefile(path.c_str(), reader);
        e.filename = path;
        e.modified = 0;
    }
    if (error != 0)
        return saveAsFailed(e, path, error);
    e.messagef("Saved all to %s", path.c_str());
    return 0;
}

// Save as of a named file: a copy, with the file's permission bits as a copy
// made by cp gets them; the editor stays on its own file.
int saveCopyAs(FileEditor& e, const std::string& path) {
    platform::FileInformation source;
    const uint32_t permissions =
        platform::fileInformation(e.mem.handle(), &source) ? source.permissions & 0777 : 0666;
    TargetFile target = e.opensaveas(path.c_str(), permissions);
    if (!target.valid()) {
        e.bell();
        return -1;
    }
    const int error = writeContent(e, target, nullptr);
    if (error != 0)
        return saveAsFailed(e, path, error);
    e.messagef("Saved all to %s", path.c_str());
    return 0;
}

} // namespace

Handle FileEditor::opentarget(const char* path) {
    Handle h = platform::openFile(path, platform::OpenMode::createNew);
    if (h == invalidHandle) {
        if (platform::lastError() != EEXIST) {
            messagef("Can't open %s", path);
            return invalidHandle;
        }
        platform::FileInformation checked;
        if (!overwriteAllowed(*this, path, &checked))
            return invalidHandle;
        h = openInPlace(*this, path, checked);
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

TargetFile FileEditor::opensaveas(const char* path, uint32_t permissions) {
    bool isnew = false;
    if (!isNewName(*this, path, &isnew))
        return TargetFile();
    if (isnew) {
        TargetFile target = TargetFile::fresh(path, permissions);
        if (!target.valid())
            messagef("Can't open %s", path);
        return target;
    }
    platform::FileInformation checked;
    if (!overwriteAllowed(*this, path, &checked))
        return TargetFile();
    // A file with further names would keep the old content under them.
    if (checked.regular && checked.numberoflinks == 1) {
        TargetFile target = TargetFile::replacing(path, checked);
        const int error = platform::lastError();
        // Else a directory that takes no new file, or an owner the new file
        // cannot have: written in place, as overwriting always was.
        if (target.valid() || (error != EACCES && error != EPERM)) {
            if (!target.valid())
                messagef("Can't open %s", path);
            return target;
        }
    }
    const Handle h = openInPlace(*this, path, checked);
    return h == invalidHandle ? TargetFile() : TargetFile::inplace(path, h);
}

bool FileEditor::flushforsave() {
    if (flushscreen())
        return true;
    messagef("Not saved: %s", unstoredreason().c_str());
    return false;
}

int FileEditor::saveinplace() {
    if (refusechange())
        return 1;
    if (!flushforsave())
        return 1;
    if (mem.untitled())
        return saveas() == 0 ? 0 : 1;
    if (!mountedSaveAllowed(*this))
        return 1;
    keepundobytes();
    const int result = mem.savechanges();
    if (result == 0) {
        messagef("Saved %s", filename.c_str());
        modified = 0;
        return 0;
    }
    if (result == saveNotTheFile)
        messagef("Not saved: %s is another file now", filename.c_str());
    else if (result == saveFailed && mem.errorstate != 0)
        message(platform::errorText(mem.errorstate).c_str());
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
