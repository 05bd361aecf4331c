// Changing which columns there are: zoommode keeps only the active one,
// copymode adds a copy of the active datatype as a column of its own.
#include <memory>
#include <utility>

#include "datatypes/composed.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

int FileEditor::zoommode() {
    if (!activecolumn())
        return -1;
    std::unique_ptr<ScreenPart> kept = std::move(parts[size_t(activepart)]);
    parts.clear();
    parts.push_back(std::move(kept));
    activepart = 0;
    needlayout = true;
    return 0;
}

namespace {

// The copy of d that becomes a column: a member's copy starts at its first
// character; a repeat is held by a record of its own.
std::unique_ptr<ScreenPart> columncopy(FileEditor& e, ScreenPart* d) {
    std::unique_ptr<ScreenPart> c(d->clone());
    if (d->parent) {
        c->top = 0;
        c->pos = c->savedpos = 0;
    }
    // A composed copy makes the member under its cursor active, as the
    // source did, so that typing reaches it before the cursor moves.
    c->cursormoved(c->pos);
    c->makelabel();
    if (!c->isa(Repeat::typeinfo))
        return c;
    auto record = std::make_unique<Contains>(&e);
    if (record->insert(c.get(), -1) < 0)
        return nullptr;
    c.release();
    record->makelabel();
    return record;
}

} // namespace

int FileEditor::copymode() {
    ScreenPart* column = activecolumn();
    ScreenPart* d = column ? column->activedatatype() : nullptr;
    if (!d)
        return -1;
    std::unique_ptr<ScreenPart> c = columncopy(*this, d);
    if (!c) {
        message("System Error: \taddsupart failed");
        return -1;
    }
    parts.push_back(std::move(c));
    if (computebytesperline() <= 0) {
        parts.pop_back();
        bell();
        message("Too big for screen");
        return -1;
    }
    activatecolumn(int(parts.size()) - 1);
    needlayout = true;
    if (!nomessageline)
        showfileinfo();
    return 0;
}
