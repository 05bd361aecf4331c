/*
 * Holds the event lists as pointers that stay null until a first procedure is appended.
 */
#include "core/procedure_lists.h"

#include "core/procedures.h"

std::unique_ptr<ProcedureList> startProcedures;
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
    // Looked up before the list is touched, so an unknown name does not create an empty list.
    if (!findProcedure(name, &p))
        return -1;
    appendToList(list, p);
    return 0;
}
