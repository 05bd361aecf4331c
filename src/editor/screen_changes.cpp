#include "editor/screen_changes.h"

#include "core/signal_state.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "ui/screen.h"

namespace {

void (*barPainter)() = nullptr;

// The current editor outside the shown range is shown alone.
void showCurrentAlone() {
    EditorList& l = editorList;
    if (l.current >= 0 && (l.current < l.firstShown || l.current >= l.endShown)) {
        l.firstShown = l.current;
        l.endShown = l.current + 1;
    }
}

// Whether the windows must be made again before editor is drawn: every one
// of them after a change of the screen, editor's when it has none yet.
bool needsLayout(const FileEditor& editor) {
    const EditorList& l = editorList;
    if (l.redrawAll)
        return true;
    for (int i = l.firstShown; i < l.endShown && i < l.count; i++)
        if (l.editors[i].get() == &editor)
            return !editor.win;
    return true;
}

}  // namespace

int screenChanged() {
    const int result = screen().restart();
    resizePending = 0;
    editorList.redrawAll = true;
    return result;
}

void refreshStep(FileEditor& editor) {
    // Without a terminal there is nothing to lay out on (editors in tests).
    if (!screen().ready())
        return;
    showCurrentAlone();
    if (resizePending)
        screenChanged();
    if (!needsLayout(editor))
        return;
    while (layoutWindows() < 0) {
        screen().bell();
        screen().waitForResize();
        screen().refresh();
        editorList.redrawAll = true;
    }
    if (barPainter)
        barPainter();
}

void installBarPainter(void (*paint)()) { barPainter = paint; }

// Ctrl-L: rebuild the screen when its size changed, else repaint all of it.
int FileEditor::rewrite() {
    screen().refresh();
    editorList.redrawAll = true;
    needlayout = true;
    return 0;
}
