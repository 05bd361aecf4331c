// Switching between the open editors and choosing which of them are shown.
// A switch inside the shown range only moves the active cursor from one
// window to the other; any change of the range makes every window again.
#include <algorithm>

#include "editor/editor_list.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/windows.h"

namespace {

EditorList& l = editorList;

int ringBell() {
    screen().bell();
    return -1;
}

// Makes editor i current: in place when inPlace, else with every window
// made again.
void makeCurrent(int i, bool inPlace) {
    if (inPlace) {
        switchInPlace(i);
    } else {
        l.current = i;
        l.redrawAll = true;
    }
}

// Editor n (1-based) current; shown alone when it was hidden.
int gotoEditor(int n) {
    const int i = n - 1;
    if (i >= l.count)
        return ringBell();
    if (isShownIndex(i)) {
        switchInPlace(i);
    } else {
        l.current = i;
        l.firstShown = i;
        l.endShown = i + 1;
        l.redrawAll = true;
    }
    return 0;
}

} // namespace

int editorIndex(const FileEditor* e) {
    for (int i = 0; i < l.count; i++)
        if (l.editors[i].get() == e)
            return i;
    return -1;
}

bool isShownIndex(int i) { return i >= l.firstShown && i < l.endShown && i < l.count; }

void switchInPlace(int i) {
    FileEditor* previous = currentEditor();
    l.current = i;
    if (previous && previous != currentEditor()) {
        for (auto& part : previous->parts)
            part->erasecursor();
        // Its message line as a repaint draws a window not current: the
        // file's line, without the offset of a cursor no longer shown.
        if (previous->win && !previous->nomessageline)
            previous->showfileinfo();
        if (previous->win)
            previous->win->show();
    }
    if (FileEditor* now = currentEditor())
        now->drawcursorall();
}

int FileEditor::addnext() {
    if (l.endShown < l.count) {
        l.endShown++;
        l.current = l.endShown - 1;
    } else if (openNextArgument()) {
        showCurrent();
    } else {
        return ringBell();
    }
    l.redrawAll = true;
    return 0;
}

int FileEditor::addprev() {
    if (l.firstShown < 1)
        return ringBell();
    l.firstShown--;
    l.current = l.firstShown;
    l.redrawAll = true;
    return 0;
}

int FileEditor::nextfile() {
    if (l.current >= l.count - 1)
        return openNextArgument() ? nextFileResult : ringBell();
    makeCurrent(l.current + 1, isShownIndex(l.current + 1));
    return nextFileResult;
}

int FileEditor::prevfile() {
    if (l.current > 0)
        makeCurrent(l.current - 1, l.current - 1 >= l.firstShown);
    else
        screen().bell();
    return prevFileResult;
}

int FileEditor::firstfile() {
    if (l.current == 0)
        return ringBell();
    makeCurrent(0, l.firstShown < 1);
    return edgeFileResult;
}

int FileEditor::lastfile() {
    if (l.current >= l.count - 1)
        return ringBell();
    makeCurrent(l.count - 1, isShownIndex(l.count - 1));
    return edgeFileResult;
}

int FileEditor::goto1() { return gotoEditor(1); }
int FileEditor::goto2() { return gotoEditor(2); }
int FileEditor::goto3() { return gotoEditor(3); }
int FileEditor::goto4() { return gotoEditor(4); }
int FileEditor::goto5() { return gotoEditor(5); }
int FileEditor::goto6() { return gotoEditor(6); }
int FileEditor::goto7() { return gotoEditor(7); }
int FileEditor::goto8() { return gotoEditor(8); }
int FileEditor::goto9() { return gotoEditor(9); }

int FileEditor::zoomwindow() {
    for (int i = l.firstShown; i < l.endShown && i < l.count; i++) {
        FileEditor& e = *l.editors[i];
        e.win.reset();
    }
    const int self = editorIndex(this);
    l.current = self;
    l.firstShown = self;
    l.endShown = self + 1;
    l.redrawAll = true;
    return 0;
}

int FileEditor::hidewindow() {
    l.redrawAll = true;
    if (l.count == 1)
        return openNextArgument() ? 0 : openFileLoop();
    if (l.endShown - l.firstShown < 2) {
        // One window: the next editor (or, after the last, the one before)
        // takes its place.
        l.endShown = l.endShown < l.count ? l.endShown + 1 : l.firstShown;
        l.firstShown = l.endShown - 1;
        l.current = l.firstShown;
    } else if (l.current == l.endShown - 1) {
        l.endShown = l.current;
        l.current--;
    } else if (l.firstShown < l.current) {
        // The current editor moves just above the shown range; the one that
        // takes its index gets control.
        auto& v = l.editors;
        std::rotate(v.begin() + l.firstShown, v.begin() + l.current, v.begin() + l.current + 1);
        l.firstShown++;
    } else {
        l.current++;
        l.firstShown++;
    }
    return 0;
}

int FileEditor::datainfo() {
    const ScreenPart* active = activecolumn();
    message(active ? active->labeltext : "");
    return 0;
}

int FileEditor::fileinfo() {
    char text[256];
    snprintf(text, sizeof text, "%s", fileinfotext().c_str());
    message(text);
    return 0;
}
