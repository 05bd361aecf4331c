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
    {"addfile", &FileEditor::addfile},
    {"addnext", &FileEditor::addnext},
    {"addprev", &FileEditor::addprev},
    {"addskip", nullptr},
    {"addunsigned", nullptr},
    {"altatkey", &FileEditor::altatkey},
    {"askbase", &FileEditor::askbase},
    {"askfile", &FileEditor::askfile},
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
    {"changebytes", &FileEditor::changebytes},
    {"changetranslate", nullptr},
    {"checkchanged", &FileEditor::checkchanged},
    {"clearmarks", &FileEditor::clearmarks},
    {"closethis", &FileEditor::closethis},
    {"consoleresize", &FileEditor::consoleresize},
    {"copymode", nullptr},
    {"copyselect", &FileEditor::copyselect},
    {"dataconfig", nullptr},
    {"datainfo", &FileEditor::datainfo},
    {"datatypeconfig", nullptr},
    {"deletemark", &FileEditor::deletemark},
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
    {"extend", &FileEditor::extend},
    {"filedata", nullptr},
    {"fileinfo", &FileEditor::fileinfo},
    {"fileshow", nullptr},
    {"firstfile", &FileEditor::firstfile},
    {"firstmenuitem", nullptr},
    {"fromcommand", &FileEditor::fromcommand},
    {"gettopos", &FileEditor::gettopos},
    {"goto1", &FileEditor::goto1},
    {"goto2", &FileEditor::goto2},
    {"goto3", &FileEditor::goto3},
    {"goto4", &FileEditor::goto4},
    {"goto5", &FileEditor::goto5},
    {"goto6", &FileEditor::goto6},
    {"goto7", &FileEditor::goto7},
    {"goto8", &FileEditor::goto8},
    {"goto9", &FileEditor::goto9},
    {"gotolastsearchpos", &FileEditor::gotolastsearchpos},
    {"hidewindow", &FileEditor::hidewindow},
    {"input", &FileEditor::input},
    {"keymark", &FileEditor::keymark},
    {"lastfile", &FileEditor::lastfile},
    {"lastmenuitem", nullptr},
    {"levelout", nullptr},
    {"linedown", &FileEditor::linedown},
    {"lineup", &FileEditor::lineup},
    {"listfiles", &FileEditor::listfiles},
    {"listtypes", nullptr},
    {"marksshow", nullptr},
    {"middlepage", &FileEditor::middlepage},
    {"moveshow", nullptr},
    {"naarASCII", nullptr},
    {"newcontain", nullptr},
    {"nextchar", &FileEditor::nextchar},
    {"nextfile", &FileEditor::nextfile},
    {"nextitem", &FileEditor::nextitem},
    {"nextmark", &FileEditor::nextmark},
    {"nextmenu", nullptr},
    {"nextmenuitem", nullptr},
    {"nextmode", &FileEditor::nextmode},
    {"nextpos", &FileEditor::nextpos},
    {"nextsearch", &FileEditor::nextsearch},
    {"nextsubitem", &FileEditor::nextsubitem},
    {"nop", &FileEditor::nop},
    {"ondatatypeshow", nullptr},
    {"opendirect", &FileEditor::opendirect},
    {"opendynlib", &FileEditor::opendynlib},
    {"optionsshow", nullptr},
    {"pagedown", &FileEditor::pagedown},
    {"pageup", &FileEditor::pageup},
    {"pastclipboard", nullptr},
    {"pastselect", &FileEditor::pastselect},
    {"playkeysfile", &FileEditor::playkeysfile},
    {"playrecord", &FileEditor::playrecord},
    {"postotop", &FileEditor::postotop},
    {"prevfile", &FileEditor::prevfile},
    {"prevmark", &FileEditor::prevmark},
    {"prevmenu", nullptr},
    {"prevmenuitem", nullptr},
    {"prevmode", &FileEditor::prevmode},
    {"prevpos", &FileEditor::prevpos},
    {"quit", &FileEditor::quit},
    {"readcontain", nullptr},
    {"readmarks", &FileEditor::readmarks},
    {"readshown", &FileEditor::readshown},
    {"record", &FileEditor::record},
    {"redo", &FileEditor::redo},
    {"removemode", nullptr},
    {"reorderunit", nullptr},
    {"repeat", &FileEditor::repeat},
    {"repeatcontain", nullptr},
    {"replace", &FileEditor::replace},
    {"rewrite", &FileEditor::rewrite},
    {"rmlastfilter", nullptr},
    {"saveas", &FileEditor::saveas},
    {"savedatatype", nullptr},
    {"savemarks", &FileEditor::savemarks},
    {"saverecord", &FileEditor::saverecord},
    {"saveselect", &FileEditor::saveselect},
    {"saveshown", &FileEditor::saveshown},
    {"scrollbackbyte", &FileEditor::scrollbackbyte},
    {"scrollbackitem", &FileEditor::scrollbackitem},
    {"scrollbyte", &FileEditor::scrollbyte},
    {"scrollitem", &FileEditor::scrollitem},
    {"scrollup", &FileEditor::scrollup},
    {"search", &FileEditor::search},
    {"selectdisk", nullptr},
    {"selectdynprocedure", &FileEditor::selectdynprocedure},
    {"selectlabels", nullptr},
    {"selectprocedure", &FileEditor::selectprocedure},
    {"setselect", &FileEditor::setselect},
    {"shiftshow", nullptr},
    {"showhelp", nullptr},
    {"showmarks", &FileEditor::showmarks},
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
    {"tomark", &FileEditor::tomark},
    {"tosubscreen", nullptr},
    {"translate", nullptr},
    {"truncate", &FileEditor::truncate},
    {"undo", &FileEditor::undo},
    {"uplevel", nullptr},
    {"windowshow", nullptr},
    {"zoommode", nullptr},
    {"zoomwindow", &FileEditor::zoomwindow},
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
