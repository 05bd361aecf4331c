// call_on_open, execute, call_on_start, call_on_switch and bare procedure
// names: procedures appended to the lists run on editor events.
#include <string>

#include "config/statement_handlers.h"
#include "core/procedure_lists.h"

namespace {
// The open and switch lists share their texts, which name `execute`.
void addToEventList(const ConfigStatement& s, std::unique_ptr<ProcedureList>& list) {
    if (!s.argument) {
        reportPlain(s, "Miss procedure after execute");
        return;
    }
    const char* p = s.argument;
    std::string name = takeWord(p);
    if (addToList(list, name.c_str()) != 0)
        reportLine(s, "problem adding %s", name.c_str());
}
} // namespace

void addStartProcedure(const ConfigStatement& s, const std::string& name) {
    if (addToList(startProcedures, name.c_str()) != 0)
        reportLine(s, "problem adding procedure %s", name.c_str());
}

void callOnOpenStatement(const ConfigStatement& s) { addToEventList(s, openProcedures); }

void callOnSwitchStatement(const ConfigStatement& s) { addToEventList(s, switchProcedures); }

void callOnStartStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportPlain(s, "Miss procedure after %s", s.keyword);
        return;
    }
    const char* p = s.argument;
    addStartProcedure(s, takeWord(p));
}
