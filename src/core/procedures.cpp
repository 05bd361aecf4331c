#include "core/procedures.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/file_editor.h"

namespace {

// Every built-in procedure by name, sorted in byte order. An entry whose
// procedure is not built yet holds null: lookups treat it as absent, and the
// unit tests keep the list of such names in step with the README.
const ProcedureEntry procedureTable[] = {
    {"addBitFlags", nullptr},
    {"addFloat", nullptr},
    {"addSigned", nullptr},
    {"addfile", nullptr},
    {"addnext", nullptr},
    {"addprev", nullptr},
    {"addskip", nullptr},
    {"addunsigned", nullptr},
    {"altatkey", &FileEditor::altatkey},
    {"askbase", &FileEditor::askbase},
    {"askfile", nullptr},
    {"backchar", &FileEditor::backchar},
    {"backitem", &FileEditor::backitem},
    {"backsubitem", &FileEditor::backsubitem},
    {"beginfile", &FileEditor::beginfile},
    {"beginline", &FileEditor::beginline},
    {"beginpage", &FileEditor::beginpage},
    {"bitfield", nullptr},
    {"bitfielder", nullptr},
    {"bitflagconfig", nullptr},
    {"changebase", nullptr},
    {"changebitfield", nullptr},
    {"changebytes", nullptr},
    {"changetranslate", nullptr},
    {"checkchanged", nullptr},
    {"clearmarks", nullptr},
    {"closethis", nullptr},
    {"consoleresize", &FileEditor::consoleresize},
    {"copymode", nullptr},
    {"copyselect", nullptr},
    {"dataconfig", nullptr},
    {"datainfo", nullptr},
    {"datatypeconfig", nullptr},
    {"deletemark", nullptr},
    {"displayshow", nullptr},
    {"dosave", &FileEditor::dosave},
    {"downlevel", nullptr},
    {"duplicate", nullptr},
    {"editdata", nullptr},
    {"editshow", nullptr},
    {"edscholldown", &FileEditor::edscholldown},
    {"emptycontain", nullptr},
    {"emptyfile", &FileEditor::emptyfile},
    {"endfile", &FileEditor::endfile},
    {"endline", &FileEditor::endline},
    {"endpage", &FileEditor::endpage},
    {"executeinitproc", &FileEditor::executeinitproc},
    {"extend", nullptr},
    {"filedata", nullptr},
    {"fileinfo", nullptr},
    {"fileshow", nullptr},
    {"firstfile", nullptr},
    {"firstmenuitem", nullptr},
    {"fromcommand", &FileEditor::fromcommand},
    {"gettopos", &FileEditor::gettopos},
    {"goto1", nullptr},
    {"goto2", nullptr},
    {"goto3", nullptr},
    {"goto4", nullptr},
    {"goto5", nullptr},
    {"goto6", nullptr},
    {"goto7", nullptr},
    {"goto8", nullptr},
    {"goto9", nullptr},
    {"gotolastsearchpos", nullptr},
    {"hidewindow", nullptr},
    {"input", &FileEditor::input},
    {"keymark", nullptr},
    {"lastfile", nullptr},
    {"lastmenuitem", nullptr},
    {"levelout", nullptr},
    {"linedown", &FileEditor::linedown},
    {"lineup", &FileEditor::lineup},
    {"listfiles", nullptr},
    {"listtypes", nullptr},
    {"marksshow", nullptr},
    {"middlepage", &FileEditor::middlepage},
    {"moveshow", nullptr},
    {"naarASCII", nullptr},
    {"newcontain", nullptr},
    {"nextchar", &FileEditor::nextchar},
    {"nextfile", nullptr},
    {"nextitem", &FileEditor::nextitem},
    {"nextmark", nullptr},
    {"nextmenu", nullptr},
    {"nextmenuitem", nullptr},
    {"nextmode", &FileEditor::nextmode},
    {"nextpos", &FileEditor::nextpos},
    {"nextsearch", nullptr},
    {"nextsubitem", &FileEditor::nextsubitem},
    {"nop", &FileEditor::nop},
    {"ondatatypeshow", nullptr},
    {"opendirect", nullptr},
    {"opendynlib", &FileEditor::opendynlib},
    {"optionsshow", nullptr},
    {"pagedown", &FileEditor::pagedown},
    {"pageup", &FileEditor::pageup},
    {"pastclipboard", nullptr},
    {"pastselect", nullptr},
    {"playkeysfile", nullptr},
    {"playrecord", nullptr},
    {"postotop", &FileEditor::postotop},
    {"prevfile", nullptr},
    {"prevmark", nullptr},
    {"prevmenu", nullptr},
    {"prevmenuitem", nullptr},
    {"prevmode", &FileEditor::prevmode},
    {"prevpos", &FileEditor::prevpos},
    {"quit", &FileEditor::quit},
    {"readcontain", nullptr},
    {"readmarks", nullptr},
    {"readshown", nullptr},
    {"record", nullptr},
    {"redo", &FileEditor::redo},
    {"removemode", nullptr},
    {"reorderunit", nullptr},
    {"repeat", &FileEditor::repeat},
    {"repeatcontain", nullptr},
    {"replace", nullptr},
    {"rewrite", &FileEditor::rewrite},
    {"rmlastfilter", nullptr},
    {"saveas", nullptr},
    {"savedatatype", nullptr},
    {"savemarks", nullptr},
    {"saverecord", nullptr},
    {"saveselect", nullptr},
    {"saveshown", nullptr},
    {"scrollbackbyte", &FileEditor::scrollbackbyte},
    {"scrollbackitem", &FileEditor::scrollbackitem},
    {"scrollbyte", &FileEditor::scrollbyte},
    {"scrollitem", &FileEditor::scrollitem},
    {"scrollup", &FileEditor::scrollup},
    {"search", nullptr},
    {"selectdisk", nullptr},
    {"selectdynprocedure", &FileEditor::selectdynprocedure},
    {"selectlabels", nullptr},
    {"selectprocedure", &FileEditor::selectprocedure},
    {"setselect", nullptr},
    {"shiftshow", nullptr},
    {"showhelp", nullptr},
    {"showmarks", nullptr},
    {"showprocedure", nullptr},
    {"starttranslate", nullptr},
    {"staymenu", nullptr},
    {"stretchcontain", nullptr},
    {"suspend", &FileEditor::suspend},
    {"switchcommand", &FileEditor::switchcommand},
    {"switchmenu", nullptr},
    {"switchmessage", &FileEditor::switchmessage},
    {"titleset", &FileEditor::titleset},
    {"toclipboard", nullptr},
    {"tocommand", &FileEditor::tocommand},
    {"tomark", nullptr},
    {"tosubscreen", nullptr},
    {"translate", nullptr},
    {"truncate", nullptr},
    {"undo", &FileEditor::undo},
    {"uplevel", nullptr},
    {"windowshow", nullptr},
    {"zoommode", nullptr},
    {"zoomwindow", nullptr},
};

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
