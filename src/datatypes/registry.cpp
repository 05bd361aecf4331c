// The two registries. Both tables are built on first use, so their order of
// construction never matters; registerbuiltins (src/filters/kinds.cpp) fills
// them.
#include "datatypes/registry.h"

#include <cstring>

// Keeps two tables that map names to constructors, one for datatypes and one for filters.
// Registration appends and lookups scan from the front, so with duplicate names the earlier entry
// wins.
static std::vector<DatatypeEntry>& datatypes() {
    static std::vector<DatatypeEntry> table;
    return table;
}

static std::vector<FilterEntry>& filterkinds() {
    static std::vector<FilterEntry> table;
    return table;
}

void registerdatatype(const char* name, DatatypeConstructor make) {
    datatypes().push_back({name, make});
}

DatatypeConstructor finddatatype(const char* text, int n) {
    // A negative n would turn into a huge size in the casts below. An n of 0 matches the first
    // entry.
    if (n < 0) return nullptr;
    for (const DatatypeEntry& d : datatypes())
        if (d.name.size() >= static_cast<std::size_t>(n) &&
            std::memcmp(d.name.data(), text, static_cast<std::size_t>(n)) == 0)
            return d.make;
    return nullptr;
}

// The reference stays good, but iterators and entry pointers may not survive a later registration,
// which can move the table.
const std::vector<DatatypeEntry>& datatypelist() {
    return datatypes();
}

const char* registerfilter(const char* name, FilterConstructor make) {
    // The string has its own allocation, so growing the table moves the pointer and not the
    // characters that filters refer to.
    filterkinds().push_back({std::make_unique<std::string>(name), make});
    return filterkinds().back().name->c_str();
}

FilterConstructor findfilter(const char* text, int n) {
    if (n < 0) return nullptr;
    for (const FilterEntry& f : filterkinds())
        if (f.name->size() == static_cast<std::size_t>(n) &&
            std::memcmp(f.name->data(), text, static_cast<std::size_t>(n)) == 0)
            return f.make;
    return nullptr;
}

// Swaps a caller's short-lived name for the pointer that lasts.
const char* filtername(const char* name) {
    for (const FilterEntry& f : filterkinds())
        if (*f.name == name) return f.name->c_str();
    return nullptr;
}

const std::vector<FilterEntry>& filterlist() {
    return filterkinds();
}
