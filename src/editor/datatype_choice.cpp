// The "Data Types" list: every registered datatype by name, in registration
// order, with the name chosen last preselected. listtypes makes the chosen
// one and lets it configure itself as a new datatype; choosedatatype gives it
// unconfigured to the caller (the Translate dialog picks its two datatypes so).
#include <memory>
#include <vector>

#include "datatypes/registry.h"
#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "ui/dialog_loop.h"
#include "ui/list_select.h"

namespace {

constexpr int listWidth = 60;
constexpr int listHeight = 15;

// The index chosen last, for the whole run.
int lastChosen = 0;

// The list until a name is chosen (its index) or it is cancelled (-1).
int chooseIndex(FileEditor& e) {
    std::vector<const char*> names;
    for (const DatatypeEntry& d : datatypelist())
        names.push_back(d.name.c_str());
    for (;;) {
        int help = 0;
        const int chosen = selectFromList("Data Types", names.data(), int(names.size()), lastChosen, &help,
                                          listWidth, listHeight);
        if (chosen == listResized) {
            rebuildScreenForDialog(e);
            continue;
        }
        repaintAfterDialog();
        if (chosen < 0 || chosen >= int(names.size()))
            return -1;
        lastChosen = chosen;
        if (help) {
            showDialogHelp();
            continue;
        }
        return chosen;
    }
}

}  // namespace

std::unique_ptr<ScreenPart> FileEditor::choosedatatype() {
    const int i = chooseIndex(*this);
    if (i < 0)
        return nullptr;
    return std::unique_ptr<ScreenPart>(datatypelist()[size_t(i)].make(this));
}

int FileEditor::listtypes() {
    const int i = chooseIndex(*this);
    if (i < 0)
        return -1;
    ScreenPart* d = datatypelist()[size_t(i)].make(this);
    if (!d)
        return -1;
    const int result = d->configure(0);
    // configure(0) adds the datatype when the user confirms; otherwise it is
    // still ours.
    if (columnindex(d->root()) < 0)
        delete d;
    return result;
}
