#include "core/procedures.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The built-in table installed by the application; empty before.
std::span<const ProcedureEntry> procedureTable;

// Procedures registered at run time (the built-in plugins), sorted by name.
std::vector<ProcedureEntry>& dynamicTable() {
    static std::vector<ProcedureEntry> table;
    return table;
}

bool nameBefore(const ProcedureEntry& e, const char* name) { return strcmp(e.name, name) < 0; }

// Binary search for an exact, case-sensitive name; null when absent.
const ProcedureEntry* findExact(std::span<const ProcedureEntry> table, const char* name) {
    auto it = std::lower_bound(table.begin(), table.end(), name, nameBefore);
    if (it == table.end() || strcmp(it->name, name) != 0)
        return nullptr;
    return &*it;
}

} // namespace

std::span<const ProcedureEntry> builtinProcedures() { return procedureTable; }

void installBuiltinProcedures(std::span<const ProcedureEntry> table) { procedureTable = table; }

std::span<const ProcedureEntry> dynamicProcedures() { return dynamicTable(); }

const ProcedureEntry* findProcedureEntry(const char* name) {
    const ProcedureEntry* e = findExact(procedureTable, name);
    return e ? e : findExact(dynamicTable(), name);
}

int findProcedure(const char* name, ProcedurePtr* out) {
    const ProcedureEntry* e = findProcedureEntry(name);
    *out = e ? e->proc : nullptr;
    return *out != nullptr;
}

const char* procedureName(ProcedurePtr p) {
    if (!p)
        return nullptr;
    for (const ProcedureEntry& e : procedureTable)
        if (e.proc == p)
            return e.name;
    for (const ProcedureEntry& e : dynamicTable())
        if (e.proc == p)
            return e.name;
    return nullptr;
}

int addDynamicProcedure(const char* name, ProcedurePtr p) {
    return addDynamicProcedures(&name, &p, 1);
}

int addDynamicProcedures(const char* const names[], const ProcedurePtr procs[], int n) {
    std::vector<ProcedureEntry> added;
    for (int i = 0; i < n; i++)
        added.push_back({names[i], procs[i]});
    // A stable sort keeps, among equal new names, the last one given winning below.
    std::stable_sort(added.begin(), added.end(), [](const ProcedureEntry& a, const ProcedureEntry& b) {
        return strcmp(a.name, b.name) < 0;
    });
    std::vector<ProcedureEntry>& old = dynamicTable();
    std::vector<ProcedureEntry> merged;
    merged.reserve(old.size() + added.size());
    size_t i = 0, j = 0;
    while (i < old.size() || j < added.size()) {
        int c = i == old.size() ? 1 : j == added.size() ? -1 : strcmp(old[i].name, added[j].name);
        if (c < 0) {
            merged.push_back(old[i++]);
        } else if (!merged.empty() && c > 0 && strcmp(merged.back().name, added[j].name) == 0) {
            merged.back() = added[j++]; // a later new entry of the same name replaces an earlier one
        } else {
            merged.push_back(added[j++]);
            if (c == 0)
                i++; // the new entry replaces the old one of the same name
        }
    }
    old = std::move(merged);
    return 0;
}
