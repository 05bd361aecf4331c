// Procedures for tests of code that finds procedures by name but never runs
// them (bindings, the configuration reader): every name stands for a distinct
// member pointer value that is never called, so the tests need no editor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/procedure.h"
#include "core/procedures.h"

// A distinct procedure value for each index.
inline ProcedurePtr standInProcedure(std::size_t index) {
    // The representation of a non-virtual member pointer: address, adjustment.
    struct {
        std::uintptr_t address;
        std::ptrdiff_t adjustment;
    } rep{16 * (index + 1), 0};
    static_assert(sizeof rep == sizeof(ProcedurePtr));
    ProcedurePtr p;
    std::memcpy(&p, &rep, sizeof p);
    return p;
}

// Installs a table of built-in procedures holding just names (each a
// stand-in), sorted as the real table is. The table lives until the next call.
inline void installStandInProcedures(std::vector<std::string> names) {
    static std::vector<std::string> kept;
    static std::vector<ProcedureEntry> table;
    std::sort(names.begin(), names.end());
    kept = std::move(names);
    table.clear();
    for (std::size_t i = 0; i < kept.size(); ++i)
        table.push_back({kept[i].c_str(), standInProcedure(i)});
    installBuiltinProcedures(table);
}
