// The input procedure: type a whole new value for the item under the cursor
// on one line, in the representation of the innermost datatype there.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

// One datatype on the way from the column down to the datatype under the
// cursor: where its file-side bytes start in its parent's datatype-side
// bytes, and its own datatype-side bytes.
struct InputLevel {
    ScreenPart* datatype;
    int byteoffset;
    std::vector<unsigned char> bytes;
};

// The column, then each member under the cursor's character position, as
// the active-datatype descent goes.
std::vector<InputLevel> descend(ScreenPart* column) {
    std::vector<InputLevel> levels{{column, 0, {}}};
    ScreenPart* cur = column;
    int charoff = 0;
    for (;;) {
        int co = 0, bo = 0;
        ScreenPart* m = cur->memberat(co, bo, column->pos - charoff);
        if (!m || m == cur)
            return levels;
        levels.push_back({m, bo, {}});
        charoff += co;
        cur = m;
    }
}

// Runs the item's file bytes down through every level's filters.
void readdown(std::vector<InputLevel>& levels, const unsigned char* item) {
    const unsigned char* in = item;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        InputLevel& l = levels[i];
        l.bytes.assign(static_cast<std::size_t>(std::max(l.datatype->screenbytes(), 0)) + 100, 0);
        if (i > 0)
            in = levels[i - 1].bytes.data() + l.byteoffset;
        int n = l.datatype->filebytes;
        l.datatype->filterread(in, n, l.bytes.data());
    }
}

// Runs the innermost bytes back up through the filters into item.
void writeup(std::vector<InputLevel>& levels, unsigned char* item) {
    for (std::size_t i = levels.size(); i-- > 0;) {
        InputLevel& l = levels[i];
        unsigned char* out = i > 0 ? levels[i - 1].bytes.data() + l.byteoffset : item;
        int n = l.datatype->screenbytes();
        l.datatype->filterwrite(l.bytes.data(), n, out);
    }
}

} // namespace

int FileEditor::input() {
    if (refusechange())
        return -1;
    ScreenPart* column = activecolumn();
    if (!column || column->filebytes <= 0) {
        bell();
        return -1;
    }
    const int fb = column->filebytes;
    const int64_t s = (cursoroffset / fb) * fb;
    // An item cut off by the end of the file has no whole value to edit.
    if (s < 0 || s + fb > static_cast<int64_t>(screenbuf.size()) || screenstart + s + fb > mem.filesize) {
        bell();
        return -1;
    }
    std::vector<unsigned char> item(screenbuf.begin() + s, screenbuf.begin() + s + fb);
    std::vector<InputLevel> levels = descend(column);
    readdown(levels, item.data());
    ScreenPart* leaf = levels.back().datatype;

    const int width = std::max(leaf->width, 0);
    std::vector<char> text(static_cast<std::size_t>(width) * 3 / 2 + 20, 0);
    leaf->format(levels.back().bytes.data(), text.data(), leaf->screenbytes());
    text[static_cast<std::size_t>(width)] = 0;
    const std::string before(text.data());

    char label[64];
    int len = std::snprintf(label, sizeof label, offsets.offsetformat, static_cast<long long>(screenstart + s));
    const int inner = leaf == column ? 0 : leaf->itemoffset();
    if (inner > 0)
        std::snprintf(label + len, sizeof label - len, "+%d~:", inner);
    else
        std::snprintf(label + len, sizeof label - len, "~:");
    const int field = std::min(width, std::max(1, wincols - static_cast<int>(std::strlen(label)) - 10));
    if (promptLine(label, text.data(), static_cast<int>(text.size()) - 1, field) < 0)
        return -1;
    if (before == text.data())
        return 0;

    int used = static_cast<int>(std::strlen(text.data()));
    if (leaf->parse(text.data(), levels.back().bytes.data(), used) <= 0) {
        bell();
        return -1;
    }
    writeup(levels, item.data());
    if (std::memcmp(item.data(), screenbuf.data() + s, static_cast<std::size_t>(fb)) != 0) {
        bufchanged = true;
        writescreen(s, item.data(), fb);
        if (win && !needlayout) {
            for (auto& c : parts)
                c->drawcursor(cursoroffset);
            lastcursor = cursoroffset;
        }
    }
    return 0;
}
