// selectprocedure and selectdynprocedure: run any procedure, built-in or
// dynamic, by choosing its name from a list.
#include <span>
#include <vector>

#include "core/procedure_lists.h"
#include "core/procedures.h"
#include "editor/file_editor.h"
#include "ui/dialog_loop.h"
#include "editor/dialog_screen.h"
#include "help/help.h"
#include "ui/list_select.h"

namespace {

constexpr int listWidth = 43;
constexpr int listHeight = 15;

// Lists the names of table, starting at *remembered; Enter runs the chosen
// procedure on editor, F1 shows its help and lists again. Returns the chosen
// index, or -1 when cancelled or when the chosen name is not built yet.
int chooseAndRun(FileEditor& editor, std::span<const ProcedureEntry> table, const char* title,
                 int* remembered) {
    std::vector<const char*> names;
    for (const ProcedureEntry& e : table)
        names.push_back(e.name);
    for (;;) {
        int help = 0;
        int chosen = selectFromList(title, names.data(), int(names.size()), *remembered, &help,
                                    listWidth, listHeight);
        if (chosen == listResized) {
            rebuildScreenForDialog(editor);
            continue;
        }
        repaintAfterDialog();
        if (chosen == listCancelled || chosen < 0 || chosen >= int(names.size()))
            return -1;
        *remembered = chosen;
        if (help) {
            showHelpNamed(table[size_t(chosen)].name);
            repaintAfterDialog();
            continue;
        }
        ProcedurePtr p = table[size_t(chosen)].proc;
        if (!p) {
            editor.bell();
            return -1;
        }
        editor.runprocedure(p);
        return chosen;
    }
}

int builtinPosition = 0;
int dynamicPosition = 0;

} // namespace

int FileEditor::selectprocedure() {
    return chooseAndRun(*this, builtinProcedures(), "Procedures F1=help Enter=execute", &builtinPosition);
}

int FileEditor::selectdynprocedure() {
    return chooseAndRun(*this, dynamicProcedures(), "Plugin Procedures F1=help Enter=execute",
                        &dynamicPosition);
}
