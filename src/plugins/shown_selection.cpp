/*
 * Turns the selected whole items into text a line at a time, each piece read through getwithflush
 * and formatted by shownline. The text is emptied first, so an early refusal leaves it empty, but
 * a failed read leaves the lines made so far.
 */
#include "plugins/shown_selection.h"

#include <algorithm>
#include <vector>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/shown_text.h"

int shownselection(FileEditor& e, std::string& text) {
    text.clear();
    ScreenPart* part = e.activecolumn();
    if (!e.selection.active() || !part) {
        e.message("No selection");
        return -1;
    }
    const int s = static_cast<int>(e.activeitemsize());
    // With bytesperline 16 and s 6 this gives 2 items, 12 bytes a line. An item wider than the
    // line would give 0, and the loop below would never advance.
    const int k = std::max(1, e.bytesperline / s);
    const ItemRange range = shownrange(e.cursoritemoffset(), e.selection.selectanchor, s, e.filesize());
    if (range.length <= 0) {
        e.message("No full item in selection");
        return -3;
    }
    const int64_t linebytes = int64_t(k) * s;
    std::vector<unsigned char> bytes;
    for (int64_t done = 0; done < range.length; done += linebytes) {
        const int count = static_cast<int>(std::min(linebytes, range.length - done));
        bytes.resize(static_cast<size_t>(count));
        if (e.getwithflush(range.first + done, count, bytes.data()) != count) {
            e.messagef("Can't read the selection at %lld", static_cast<long long>(range.first + done));
            return -6;
        }
        text += shownline(*part, bytes.data(), count);
    }
    return 0;
}
