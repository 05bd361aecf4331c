// Plugs the editor list into the terminal's refresh step, which knows only
// the hooks, not the list.
#include "core/editor_list.h"
#include "core/terminal.h"
#include "editor/file_editor.h"

namespace {

void setRedrawAll() { editorList.redrawAll = true; }

// The current editor outside the shown range is shown alone.
void showCurrentAlone() {
    EditorList& l = editorList;
    if (l.current >= 0 && (l.current < l.firstShown || l.current >= l.endShown)) {
        l.firstShown = l.current;
        l.endShown = l.current + 1;
    }
}

bool needsLayout(const FileEditor& editor) {
    const EditorList& l = editorList;
    if (l.redrawAll)
        return true;
    for (int i = l.firstShown; i < l.endShown && i < l.count; i++)
        if (l.editors[i].get() == &editor)
            return !editor.win;
    return true;
}

} // namespace

void installEditorListHooks() {
    terminalHooks.setRedrawAll = setRedrawAll;
    terminalHooks.showCurrentAlone = showCurrentAlone;
    terminalHooks.needsLayout = needsLayout;
    terminalHooks.layoutWindows = layoutWindows;
}
