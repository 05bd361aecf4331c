// Saving the recorded keys to a macro file, and the dialog that chooses
// macro files.
#include <libgen.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "editor/editor_list.h"
#include "core/paths.h"
#include "editor/file_editor.h"
#include "macros/recording_mark.h"
#include "macros/streams/macro_file.h"
#include "macros/streams/recorder.h"
#include "store/platform.h"
#include "editor/dialog_screen.h"

namespace {

// The directory of the last macro file chosen; empty for the current one.
std::string lastMacroDirectory;

std::string directoryOf(const std::string& path) {
    std::vector<char> copy(path.begin(), path.end());
    copy.push_back('\0');
    return dirname(copy.data());
}

} // namespace

std::string FileEditor::choosemacrofile(const char* title) {
    char cwd[PATH_MAX];
    const bool haveCwd = getcwd(cwd, sizeof cwd) != nullptr;
    const std::string start = lastMacroDirectory.empty() ? "*.zubk" : lastMacroDirectory + "/*.zubk";
    const char* chosen = selectFileRetrying(title, start.c_str());
    refreshAllWindows();
    std::string path = chosen ? absolutePath(chosen) : std::string();
    if (haveCwd && chdir(cwd) != 0)
        messagef("Can't return to %s", cwd);
    if (!path.empty())
        lastMacroDirectory = directoryOf(path);
    return path;
}

bool FileEditor::writerecord(const char* path) {
    platform::Handle target = opentarget(path);
    if (target == platform::invalidHandle)
        return false;
    const size_t n = recorder.recording->unread();
    unsigned char header[macroHeaderSize];
    writeMacroHeader(header, static_cast<int32_t>(n));
    bool written = false;
    if (platform::writeSequential(target, macroHeaderSize, header) != static_cast<int64_t>(macroHeaderSize))
        message("write macroheader failed");
    else if (platform::writeSequential(target, n, recorder.recording->unreadbytes()) != static_cast<int64_t>(n) ||
             platform::writeSequential(target, macroEndSize, macroEnd) != static_cast<int64_t>(macroEndSize))
        messagef("Error writing to %s", path);
    else
        written = true;
    if (!platform::closeFile(target) && written) {
        messagef("Error writing to %s", path);
        written = false;
    }
    return written;
}

int FileEditor::saverecord() {
    if (recorder.recordedcount() == 0) {
        message("No keys recorded");
        return -1;
    }
    if (recorder.recordstate == 1) {
        recorder.recordstate = 0;
        showRecordingMark(false);
    }
    for (;;) {
        const std::string path = choosemacrofile("Save key strokes");
        if (path.empty())
            return -1;
        flushscreen();
        if (!writerecord(path.c_str())) {
            bell();
            continue;
        }
        messagef("Keys strokes saved to %s", path.c_str());
        return 0;
    }
}
