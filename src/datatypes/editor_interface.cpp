// The helpers of DatatypeEditor over its fields.
#include "datatypes/editor_interface.h"

#include <cstdio>

#include "datatypes/screen_part.h"

// Columns are found by index or by pointer. activepart is checked against parts on use, so a stale
// index yields null instead of a wild access.
DatatypeEditor::DatatypeEditor() = default;
DatatypeEditor::~DatatypeEditor() = default;

void DatatypeEditor::messagef(const char* fmt, ...) {
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    text[200] = 0;
    message(text);
}

ScreenPart* DatatypeEditor::activecolumn() const {
    if (activepart < 0 || activepart >= static_cast<int>(parts.size())) return nullptr;
    return parts[activepart].get();
}

int DatatypeEditor::columnindex(const ScreenPart* c) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].get() == c) return static_cast<int>(i);
    return -1;
}

int64_t DatatypeEditor::cursoritemoffset() const {
    ScreenPart* c = activecolumn();
    int64_t o = cursoroffset;
    // Rounds down to the first byte of the item: filebytes 4 and offset 10 give 8. The test also
    // keeps a zero size from dividing.
    if (c && c->filebytes > 0) o = (o / c->filebytes) * c->filebytes;
    return screenstart + o;
}

ScreenPart* DatatypeEditor::replacecolumn(ScreenPart* d, int index) {
    if (index < 0) index = activepart;
    if (index < 0 || index >= static_cast<int>(parts.size())) return nullptr;
    // The caller must now free or reuse the old column; a bad index returns earlier, leaving d
    // with the caller.
    ScreenPart* old = parts[index].release();
    parts[index].reset(d);
    d->parent = nullptr;
    needlayout = true;
    return old;
}
