#include "editor/inspector_layout.h"

#include <cstring>
#include <initializer_list>

#include "editor/inspector_fields.h"

namespace {

// Room for a row's byte-order mark ("le ") on every row, so that the
// labels of all groups line up.
constexpr int markwidth = 3;

struct Group {
    const char* mark; // "le", "be" or none
    std::initializer_list<const char*> fields;
};

const Group groups[] = {
    {nullptr, {"u8", "s8", "utf8"}},
    {"le", {"u16 le", "s16 le", "u32 le", "s32 le", "f32 le"}},
    {"be", {"u16 be", "s16 be", "u32 be", "s32 be", "f32 be"}},
    {"le", {"u64 le", "s64 le", "f64 le"}},
    {"be", {"u64 be", "s64 be", "f64 be"}},
    {nullptr, {"time32", "time64"}},
};

int fieldnamed(const char* name) {
    const auto fields = inspectorfields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (std::strcmp(fields[i].name, name) == 0) return static_cast<int>(i);
    return -1;
}

// Cells a field takes: its label, a blank, its value.
int fieldcells(int i) {
    const InspectorField& f = inspectorfields()[static_cast<std::size_t>(i)];
    return static_cast<int>(std::strlen(f.label)) + 1 + f.width;
}

// The gap that puts a group's fields on one row: 2, 1, or 0 when they must wrap.
int gapfitting(const Group& g, int cols) {
    int cells = markwidth;
    for (const char* name : g.fields)
        cells += fieldcells(fieldnamed(name));
    const int gaps = static_cast<int>(g.fields.size()) - 1;
    for (int gap = 2; gap >= 1; --gap)
        if (cells + gap * gaps <= cols) return gap;
    return 0;
}

void placegroup(InspectorLayout& l, const Group& g, int cols) {
    const int fit = gapfitting(g, cols);
    const int gap = fit > 0 ? fit : 2;
    if (g.mark) l.texts.push_back({l.rows, 0, g.mark});
    int col = markwidth;
    bool first = true;
    for (const char* name : g.fields) {
        const int i = fieldnamed(name);
        const int cells = fieldcells(i);
        if (!first && fit == 0 && col + gap + cells > cols) {
            l.rows++;
            col = markwidth;
            first = true;
        }
        if (!first) col += gap;
        const InspectorField& f = inspectorfields()[static_cast<std::size_t>(i)];
        const int labelcells = static_cast<int>(std::strlen(f.label));
        l.texts.push_back({l.rows, col, f.label});
        l.values.push_back({i, l.rows, col + labelcells + 1, f.width});
        col += cells;
        first = false;
    }
    l.rows++;
}

} // namespace

InspectorLayout layoutinspector(int cols) {
    InspectorLayout l;
    for (const Group& g : groups)
        placegroup(l, g, cols);
    return l;
}
