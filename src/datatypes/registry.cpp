// The two registries. Both tables are built on first use (so their order of
// construction never matters) and filled by registerbuiltins, which a static
// initialiser of this file runs before main and every lookup runs again
// (doing nothing after the first time).
#include "datatypes/registry.h"

#include <cstring>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/empty.h"
#include "filters/reverse.h"

static std::vector<DatatypeEntry>& datatypes() {
    static std::vector<DatatypeEntry> table;
    return table;
}

static std::vector<FilterEntry>& filterkinds() {
    static std::vector<FilterEntry> table;
    return table;
}

static ScreenPart* newascii(DatatypeEditor* e) { return new Ascii(e); }
static ScreenPart* newcomposed(DatatypeEditor* e) { return new Contains(e); }
static ScreenPart* newdigit(DatatypeEditor* e) { return new Digit(e, 10, 4); }
static ScreenPart* newempty(DatatypeEditor* e) { return new Empty(e, 4, "#"); }
static ScreenPart* newrepeat(DatatypeEditor* e) { return new Repeat(e, nullptr, 0); }

void registerbuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    registerfurtherdatatypes();
    registerdatatype("Ascii", newascii);
    registerdatatype("Composed", newcomposed);
    registerdatatype("Digit", newdigit);
    registerdatatype("Empty", newempty);
    registerdatatype("Repeat", newrepeat);
    registerfurtherfilters();
    registerfilter("Reverse", Reverse::make);
}

namespace {
// Fills the registries before main.
struct RegisterAtStart {
    RegisterAtStart() { registerbuiltins(); }
} registeratstart;
}  // namespace

void registerdatatype(const char* name, DatatypeConstructor make) {
    datatypes().push_back({name, make});
}

DatatypeConstructor finddatatype(const char* text, int n) {
    registerbuiltins();
    if (n < 0) return nullptr;
    for (const DatatypeEntry& d : datatypes())
        if (d.name.size() >= static_cast<std::size_t>(n) &&
            std::memcmp(d.name.data(), text, static_cast<std::size_t>(n)) == 0)
            return d.make;
    return nullptr;
}

const std::vector<DatatypeEntry>& datatypelist() {
    registerbuiltins();
    return datatypes();
}

const char* registerfilter(const char* name, FilterConstructor make) {
    filterkinds().push_back({std::make_unique<std::string>(name), make});
    return filterkinds().back().name->c_str();
}

FilterConstructor findfilter(const char* text, int n) {
    registerbuiltins();
    if (n < 0) return nullptr;
    for (const FilterEntry& f : filterkinds())
        if (f.name->size() == static_cast<std::size_t>(n) &&
            std::memcmp(f.name->data(), text, static_cast<std::size_t>(n)) == 0)
            return f.make;
    return nullptr;
}

const char* filtername(const char* name) {
    registerbuiltins();
    for (const FilterEntry& f : filterkinds())
        if (*f.name == name) return f.name->c_str();
    return nullptr;
}

const std::vector<FilterEntry>& filterlist() {
    registerbuiltins();
    return filterkinds();
}
