// Saving the selection as bytes: into a file chosen in the file dialog,
// opened by the rules of save as (a new file, or one replacing the old after
// asking, never through a symbolic link, renamed into place once complete).
// Without a selection the copy buffer is written instead.
#include <cerrno>
#include <string>

#include "editor/editor_list.h"
#include "core/paths.h"
#include "editor/copy_buffer.h"
#include "editor/file_editor.h"
#include "store/platform.h"
#include "store/target_file.h"
#include "editor/dialog_screen.h"

namespace {

// Writes the selection [start, start + length) to target. False after
// reporting (target abandoned).
bool writeselection(FileEditor& e, TargetFile& target, const std::string& path, int64_t start,
                    int64_t length) {
    e.messagef("Writing to file %s", path.c_str());
    const int result = e.mem.saverange(target.handle(), start, length);
    if (result != 0) {
        target.abandon();
        e.bell();
        e.messagef("Write to %s failed ", path.c_str());
        return false;
    }
    e.screenvalid = false;
    return true;
}

// Writes the copy buffer to target. False after reporting (target abandoned).
bool writecopybuffer(FileEditor& e, TargetFile& target) {
    errno = 0;
    const int64_t written =
        platform::writeSequential(target.handle(), copybuffer.copylength, copybuffer.bytes.data());
    if (written == copybuffer.copylength)
        return true;
    const int error = platform::lastError();
    target.abandon();
    e.bell();
    e.messagef("write failed: %s", error != 0 ? platform::errorText(error).c_str() : "");
    return false;
}

} // namespace

int FileEditor::saveselect() {
    int64_t start;
    const int64_t length = selectionrange(start);
    const bool selected = selection.active();
    // A selection left beyond the end of a truncated file holds nothing:
    // refused rather than making an empty target.
    if (selected ? length <= 0 : copybuffer.copylength <= 0) {
        message("No selection");
        return -1;
    }
    for (;;) {
        const char* chosen = selectFileRetrying("Save Selection?", "*");
        refreshAllWindows();
        if (!chosen)
            return -1;
        const std::string path = absolutePath(chosen);
        if (!flushforsave())
            return -1;
        TargetFile target = opensaveas(path.c_str());
        if (!target.valid()) {
            bell();
            continue;
        }
        const bool written = selected ? writeselection(*this, target, path, start, length)
                                      : writecopybuffer(*this, target);
        if (!written)
            continue;
        if (const int error = target.commit(); error != 0) {
            bell();
            messagef("Write to %s failed: %s", path.c_str(), platform::errorText(error).c_str());
            return -1;
        }
        messagef("Selection saved in %s", path.c_str());
        return 0;
    }
}
