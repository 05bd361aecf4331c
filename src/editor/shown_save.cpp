// Saving the selection as text, the way the active column shows it: lines
// of as many items as a screen row holds, each ending in CR LF.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "core/signal_state.h"
#include "core/paths.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/shown_text.h"
#include "store/platform.h"
#include "store/target_file.h"
#include "editor/dialog_screen.h"

namespace {

// Lines of text collected before they go to the target in one write.
constexpr size_t writeChunk = 64 * 1024;

// Lines of shown text going to a target: the bytes are read many lines at a
// time and the text is written in chunks.
class ShownWriter {
  public:
    ShownWriter(FileEditor& e, ScreenPart& part, platform::Handle target, int64_t linebytes)
        : e(e), part(part), target(target), linebytes(linebytes) {}

    // Appends the line of the count bytes at offset. False when the bytes
    // cannot be read or the text cannot be written.
    bool line(int64_t offset, int count) {
        const bool held = offset >= readstart && offset + count <= readstart + int64_t(bytes.size());
        if (!held && !readfrom(offset))
            return false;
        text += shownline(part, bytes.data() + (offset - readstart), count);
        return text.size() < writeChunk || flush();
    }
    // Writes what is collected. False when the write failed.
    bool flush() {
        const int64_t size = static_cast<int64_t>(text.size());
        const bool written = platform::writeSequential(target, size, text.data()) == size;
        text.clear();
        return written;
    }

  private:
    bool readfrom(int64_t offset) {
        const int64_t count = std::min(linebytes * 1024, e.mem.filesize - offset);
        bytes.resize(static_cast<size_t>(std::max<int64_t>(count, 0)));
        readstart = offset;
        return count > 0 && e.getwithflush(offset, count, bytes.data()) == count;
    }

    FileEditor& e;
    ScreenPart& part;
    platform::Handle target;
    int64_t linebytes;
    std::vector<unsigned char> bytes;  // the file bytes from readstart on
    int64_t readstart = 0;
    std::string text;
};

} // namespace

int64_t FileEditor::saveshowntext(const char* chosen) {
    if (!selection.active()) {
        message("No selection");
        return -1;
    }
    if (!flushforsave())
        return -6;
    const std::string path = absolutePath(chosen);
    TargetFile target = opensaveas(path.c_str());
    if (!target.valid())
        return -2;
    ScreenPart& part = *activecolumn();
    const int s = static_cast<int>(activeitemsize());
    const int k = std::max(1, bytesperline / s);
    const ItemRange range = shownrange(cursoritemoffset(), selection.selectanchor, s, mem.filesize);
    if (range.length <= 0) {
        target.abandon();
        message("No full item in selection");
        return -3;
    }
    messagef("Writing to file %s", path.c_str());
    const int64_t linebytes = int64_t(k) * s;
    ShownWriter writer(*this, part, target.handle(), linebytes);
    bool written = true;
    for (int64_t done = 0; written && done < range.length; done += linebytes) {
        // An interrupt ends the writing here; the key loop takes it up.
        if (pendingSignal != 0) {
            target.abandon();
            message("Interrupted");
            return -5;
        }
        const int count = static_cast<int>(std::min(linebytes, range.length - done));
        written = writer.line(range.first + done, count);
    }
    written = writer.flush() && written;
    if (!written) {
        target.abandon();
        bell();
        messagef("Write to %s failed ", path.c_str());
        return -2;
    }
    const int64_t size = platform::fileSize(target.handle());
    if (const int error = target.commit(); error != 0) {
        messagef("Write to %s failed: %s", path.c_str(), platform::errorText(error).c_str());
        return -4;
    }
    messagef("Selection saved in %s", path.c_str());
    return size;
}

int FileEditor::saveshown() {
    if (!selection.active()) {
        message("No selection");
        bell();
        return -1;
    }
    std::string start = "*";
    for (;;) {
        const char* chosen = selectFileRetrying("Save selection in datatype as shown", start.c_str());
        refreshAllWindows();
        if (!chosen)
            return -1;
        start = chosen;
        const int64_t result = saveshowntext(start.c_str());
        if (result != -2)
            return static_cast<int>(std::min<int64_t>(result, INT_MAX));
    }
}
