// xtermmenu: a menu of the xterm controls (fonts, reverse video, the scroll
// bar) put into slot 9 of the bar, and taken away again by the next call.
#include "core/bindings.h"
#include "core/keys.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "menus/menu_bar.h"
#include "menus/table/menu_table.h"

namespace {

constexpr int xtermSlot = 9;

// Whether the menu in slot 9 is the one this procedure put there.
bool xtermMenuShown = false;

// Alt-x, which the menu's hot letter takes over while it is shown: in the
// editor it quits, so what it ran before is bound again when the menu goes.
const unsigned char altXEditor[] = {keyEscape, 'x'};
const unsigned char altXMenu[] = {keyMenuContext, keyEscape, 'x'};
ProcedurePtr altXBefore[2] = {nullptr, nullptr};

void keepAltX() {
    altXBefore[0] = boundProcedure(bindingTree().find(altXEditor, 2));
    altXBefore[1] = boundProcedure(bindingTree().find(altXMenu, 3));
}

void restoreAltX() {
    bindProcedure(altXEditor, 2, altXBefore[0]);
    bindProcedure(altXMenu, 3, altXBefore[1]);
}

struct XtermItem {
    const char* label;  // null: a separator
    ProcedurePtr proc;
    const char* keyText;
};

const XtermItem xtermItems[] = {
    {"Font ~1", &FileEditor::tofont1, nullptr},   {"Font ~2", &FileEditor::tofont2, nullptr},
    {"Font ~3", &FileEditor::tofont3, nullptr},   {"Font ~4", &FileEditor::tofont4, nullptr},
    {nullptr, nullptr, nullptr},                  {"~Normal", &FileEditor::tonormal, nullptr},
    {"~Larger", &FileEditor::tolarger, "S-KP+"},  {"~Smaller", &FileEditor::tosmaller, "S-KP-"},
    {nullptr, nullptr, nullptr},                  {"~Reverse", &FileEditor::toreverse, nullptr},
    {"Scroll~bar", &FileEditor::toscrollbar, nullptr},
};

} // namespace

int FileEditor::xtermmenu() {
    if (xtermMenuShown) {
        deleteMenu(xtermSlot);
        restoreAltX();
        xtermMenuShown = false;
    } else {
        keepAltX();
        if (addMenu("~XTerm", xtermSlot, true) < 0) {
            bell();
            message("No room for the XTerm menu");
            return -1;
        }
        for (const XtermItem& item : xtermItems)
            addMenuItem(xtermSlot, item.label, -1, item.proc, false, item.keyText);
        xtermMenuShown = true;
    }
    editorList.redrawAll = true;
    drawMenuBar();
    return 0;
}
