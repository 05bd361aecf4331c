#include "core/procedure_lists.h"

#include "core/procedures.h"
#include "editor/file_editor.h"

namespace {
// The first start procedure, placed before any configured one, so that the
// user sees where help is before anything else runs.
std::unique_ptr<ProcedureList> makeStartList() {
    auto list = std::make_unique<ProcedureList>();
    list->push_back(&FileEditor::announcehelp);
    return list;
}
} // namespace

std::unique_ptr<ProcedureList> startProcedures = makeStartList();
std::unique_ptr<ProcedureList> openProcedures;
std::unique_ptr<ProcedureList> switchProcedures;
ProcedurePtr lastProcedure = nullptr;

void appendToList(std::unique_ptr<ProcedureList>& list, ProcedurePtr p) {
    if (!list)
        list = std::make_unique<ProcedureList>();
    list->push_back(p);
}

int addToList(std::unique_ptr<ProcedureList>& list, const char* name) {
    ProcedurePtr p;
    if (!findProcedure(name, &p))
        return -1;
    appendToList(list, p);
    return 0;
}

int runList(const ProcedureList& list, FileEditor* editor) {
    editor->refreshview();
    // Copy first: a procedure may add to the list it runs from.
    ProcedureList entries = list;
    for (ProcedurePtr p : entries) {
        lastProcedure = p;
        (editor->*p)();
    }
    return 0;
}
