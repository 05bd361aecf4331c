// compare: the last selection made, in whichever editor, against the bytes
// at the cursor here.
#include <algorithm>
#include <vector>

#include "editor/copy_buffer.h"
#include "editor/file_editor.h"

// 0 when all selected bytes match, -1 at a difference or a failed read, -2 when this file ends
// before the selection does with the bytes up to there equal, -3 without a selection.
int FileEditor::compare() {
    FileEditor* other = copybuffer.lastselecteditor;
    if (!other) {
        message("Can only use last made selection");
        return -3;
    }
    int64_t start = 0;
    const int64_t n = other->selectionrange(start);
    if (n <= 0) {
        message("Can't find nonzero selection");
        return -3;
    }
    const int64_t here = cursoritemoffset();
    // With 100 bytes selected and 40 left here, 40 are compared and the result is -2. A cursor at
    // or past the end makes d zero or negative, and the loop is skipped.
    const int64_t d = std::min(n, mem.filesize - here);
    // At least 1, or done would not advance.
    const int64_t piece = std::max<int64_t>(mem.blocksize, 1);
    std::vector<unsigned char> theirs(static_cast<size_t>(piece)), ours(static_cast<size_t>(piece));
    for (int64_t done = 0; done < d; done += piece) {
        const int64_t count = std::min(piece, d - done);
        if (other->getwithflush(start + done, count, theirs.data()) != count ||
            getwithflush(here + done, count, ours.data()) != count) {
            bell();
            messagef("Can't read at offset %lld", static_cast<long long>(done));
            return -1;
        }
        // Compares count bytes only, as after a shorter last piece the buffers still end in older
        // bytes. Index 3 of the second 512-byte piece is offset 515.
        const auto diff = std::mismatch(theirs.begin(), theirs.begin() + count, ours.begin());
        if (diff.first != theirs.begin() + count) {
            const int64_t at = done + (diff.first - theirs.begin());
            messagef("Differ at offset %lld in selection, offset %lld in this file", static_cast<long long>(at),
                     static_cast<long long>(here + at));
            return -1;
        }
    }
    if (d < n) {
        messagef("End of file reached in current file %lld bytes equal", static_cast<long long>(std::max<int64_t>(d, 0)));
        return -2;
    }
    messagef("Selection %s (%lld) equal to %lld-%lld.", other->filename.c_str(), static_cast<long long>(start),
             static_cast<long long>(here), static_cast<long long>(here + n - 1));
    return 0;
}
