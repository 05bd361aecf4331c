// Writing the marks to a marks file and adding the marks of one, both
// through the file dialog started where the last marks file was chosen.
#include <unistd.h>

#include <climits>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "core/paths.h"
#include "editor/file_editor.h"
#include "marks/list/marks_file.h"
#include "store/platform.h"
#include "editor/dialog_screen.h"

namespace {

// The directory of the last marks file dialog; empty before the first.
std::string lastMarksDir;

// Empty means the directory could not be read; choosemarksfile then leaves out the way back.
std::string workingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The marks file dialog. Returns the absolute name chosen, or empty when
// cancelled; the working directory is as it was before.
std::string choosemarksfile() {
    // Noted before the dialog runs, because the dialog may leave the process in another directory.
    const std::string before = workingDirectory();
    const std::string start = lastMarksDir.empty() ? "*.zubm" : lastMarksDir + "/*.zubm";
    const char* chosen = selectFileRetrying("Save Marks", start.c_str());
    // Made absolute before the chdir below, while a relative choice still refers to the directory
    // the dialog ended in.
    std::string path = chosen ? absolutePath(chosen) : std::string();
    // Taken after a cancel too, so the next dialog starts where the user last browsed.
    lastMarksDir = workingDirectory();
    // If the way back fails, the remembered directory is dropped and the next dialog starts from
    // the bare pattern.
    if (!before.empty() && chdir(before.c_str()) != 0)
        lastMarksDir.clear();
    refreshAllWindows();
    return path;
}

// A short write counts as a failure, just like an error.
bool writeall(platform::Handle h, const std::vector<unsigned char>& bytes) {
    return platform::writeSequential(h, static_cast<int64_t>(bytes.size()), bytes.data()) ==
           static_cast<int64_t>(bytes.size());
}

} // namespace

// Asks again until the chosen file opens; only an empty name ends the asking, with -1. The number
// of marks is known only after the walk, so it is written into its place near the end, by
// position.
int FileEditor::savemarks() {
    std::string path;
    platform::Handle h = platform::invalidHandle;
    while (h == platform::invalidHandle) {
        path = choosemarksfile();
        if (path.empty())
            return -1;
        h = opentarget(path.c_str());
    }
    const int p = markpreviewlength();
    bool ok = platform::setPosition(h, 0) == 0 &&
              writeall(h, marksFileHeader(mem.name(), mem.filesize, mem.fileinfo.lastwrite.tv_sec,
                                          static_cast<int64_t>(std::time(nullptr))));
    Mark* before;
    {
        // The walk below starts with marks.first(), so the current mark is noted here and set
        // again afterwards, also when writing failed.
        std::lock_guard<MarksLock> hold(marks.markslock);
        before = marks.cursormark();
    }
    int32_t count = 0;
    // A null m means the walk has not begun. The lock is taken anew for each mark, and the first
    // failed write ends the loop through ok.
    for (Mark* m = nullptr; ok;) {
        std::lock_guard<MarksLock> hold(marks.markslock);
        m = m ? m->next : marks.first();
        if (!m)
            break;
        ok = writeall(h, marksFileRecord(*m, p));
        ++count;
    }
    ok = ok && writeall(h, marksFileEnd());
    const std::vector<unsigned char> stored = marksFileCount(count);
    ok = ok && platform::writeAt(h, marksCountOffset, 4, stored.data()) == 4;
    // closeFile stands left of && so that the file is closed even when ok is already false; a
    // failing close also makes the save fail.
    ok = platform::closeFile(h) && ok;
    {
        std::lock_guard<MarksLock> hold(marks.markslock);
        if (before)
            marks.setcurrent(before);
        else
            marks.rewind();
    }
    if (!ok) {
        bell();
        messagef("Write to %s failed ", path.c_str());
        return -1;
    }
    messagef("Marks saved to %s", path.c_str());
    return 0;
}

// The whole file is read into memory before the marks are locked, so the lock covers only the
// parsing and not the disk.
int FileEditor::readmarks() {
    std::string path;
    platform::Handle h = platform::invalidHandle;
    for (;;) {
        path = choosemarksfile();
        if (path.empty())
            return -1;
        h = platform::openFile(path.c_str(), platform::OpenMode::read);
        if (h != platform::invalidHandle)
            break;
        messagef("Can't open %s", path.c_str());
    }
    const int64_t size = platform::fileSize(h);
    if (size < 0) {
        platform::closeFile(h);
        message("Stat failed");
        return -1;
    }
    std::vector<unsigned char> data(static_cast<size_t>(size));
    // An empty file skips the read; 0 equals 0 below, so readMarksFile gets it with size 0 and
    // decides.
    const int64_t got = size > 0 ? platform::readAt(h, 0, size, data.data()) : 0;
    platform::closeFile(h);
    if (got != size) {
        message("read nrmarks failed");
        return -1;
    }
    // Collected under the lock and shown once it is released.
    std::vector<std::string> messages;
    int result;
    {
        std::lock_guard<MarksLock> hold(marks.markslock);
        result = readMarksFile(data.data(), size, mem.filesize, markpreviewlength(), marks, messages);
    }
    for (const std::string& m : messages)
        message(m.c_str());
    return result;
}
