// filetype: what the file program makes of the bytes at the cursor (up to
// 4096 of them), for telling what lies at an offset of a disk or an archive.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "core/temp_files.h"
#include "editor/file_editor.h"
#include "plugins/child_process.h"

int FileEditor::filetype() {
    char path[4096];
    int fd = -1;
    if (makeTempName(path, sizeof path, "zub-file-XXXXXX", &fd) < 0) {
        message("filetype: Failed to create tmpfile");
        return -1;
    }
    const int64_t at = cursoritemoffset();
    // With the cursor at 9000 in a file of 10000 bytes this is 1000. At or past the end it is zero
    // or less: the vector size is then clamped to 0 and the count > 0 test below skips the read,
    // so the procedure ends with the error message.
    const int64_t count = std::min<int64_t>(4096, mem.filesize - at);
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max<int64_t>(count, 0)));
    const bool read = count > 0 && getwithflush(at, count, bytes.data()) == count;
    // A short write counts as a failure too, so file never judges a cut-off sample.
    const bool written = read && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    if (!written) {
        unlink(path);
        message("error writing to file");
        return -1;
    }
    ChildOptions o;
    o.captureoutput = true;
    o.maxoutput = 4096;
    o.timeoutms = 10000;
    ChildResult r = runChild({"file", "-b", "--", path}, o);
    // Removed before the outcome is looked at, so none of the returns below has to do it.
    unlink(path);
    if (r.outcome == ChildResult::notstarted) {
        messagef("while trying to execute file: %s", childFailure(r, o).c_str());
        return -1;
    }
    if (!r.succeeded()) {
        messagef("Didn't exit normally: file %s", childFailure(r, o).c_str());
        return -1;
    }
    std::string text = r.output;
    // Only line ends at the tail go; one inside the answer stays.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    message(text.c_str());
    return 0;
}
