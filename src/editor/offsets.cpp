// The offsets column at the left of the window: its base, its width (wide
// enough for offsets somewhat past the end of the file) and its printf format.
#include <cstdio>
#include <cstring>

#include "editor/file_editor.h"

namespace {

// Digits of value written in base b without padding.
int digits(int64_t value, int b) {
    int n = 1;
    while (value >= b) {
        value /= b;
        n++;
    }
    return n;
}

char conversion(int b) { return b == 8 ? 'o' : b == 16 ? 'x' : 'u'; }

} // namespace

int FileEditor::setoffsetbase(int b) {
    if (b != 0 && b != 8 && b != 10 && b != 16) {
        bell();
        return -1;
    }
    const int shown = b == 0 ? 10 : b;
    const int width = digits(mem.filesize + shown + 30000, shown);
    if (width != offsetwidth || b != offsetbase)
        needlayout = true;
    offsetwidth = width;
    char format[32];
    std::snprintf(format, sizeof format, "%s%dll%c", "%0", width, conversion(shown));
    std::memcpy(offsetformat, format, sizeof offsetformat - 1);
    offsetformat[sizeof offsetformat - 1] = 0;
    offsetbase = b;
    return 0;
}

void FileEditor::updateoffsetwidth() {
    const int shown = offsetbase == 0 ? 10 : offsetbase;
    const int width = digits(mem.filesize + shown + 30000, shown);
    if (width == offsetwidth)
        return;
    // Only the width changes; the base (shown or not) stays.
    const int b = offsetbase;
    setoffsetbase(shown);
    offsetbase = b;
    needlayout = true;
}
