// The search the dialog starts: which column shows the searched datatype,
// the search from the start offset, and what the user sees afterwards.
#include <algorithm>
#include <vector>

#include "datatypes/composed.h"
#include "datatypes/datatype_tree.h"
#include "editor/file_editor.h"
#include "search/engines/masked_search.h"
#include "search/engines/search_flags.h"
#include "search/search_messages.h"

namespace {

// When the active column is a record holding a datatype like chosen (the
// member under the cursor first, then the members in order), sets
// searchrecordoffset to its byte offset in the record.
bool inrecord(FileEditor& e, ScreenPart& active, ScreenPart& chosen) {
    if (active.type() != &Contains::typeinfo)
        return false;
    ScreenPart* under = active.activedatatype();
    if (under && under != &active && chosen.sametype(under)) {
        e.searchstate.searchrecordoffset = under->itemoffset();
        return true;
    }
    int32_t offset = 0;
    for (ScreenPart* m : static_cast<Contains&>(active).members) {
        if (chosen.sametype(m)) {
            e.searchstate.searchrecordoffset = offset;
            return true;
        }
        offset += m->filebytes;
    }
    return false;
}

// A new column with a copy of chosen, made active. False when it cannot be
// added.
bool addcolumn(FileEditor& e, const ScreenPart& chosen) {
    ScreenPart* added = chosen.clone();
    if (adddatatype(&e, added, 0) < 0) {
        delete added;
        return false;
    }
    if (e.needlayout)
        e.layout();
    return true;
}

// Makes a column of the editor show a datatype like chosen: the active one
// when it does, else the first other column that does, else a new column.
// True when a column was added.
bool showsearched(FileEditor& e, ScreenPart& chosen) {
    ScreenPart* active = e.activecolumn();
    if (active && (chosen.sametype(active) || inrecord(e, *active, chosen)))
        return false;
    for (size_t i = 0; i < e.parts.size(); ++i)
        if (e.parts[i].get() != active && chosen.sametype(e.parts[i].get())) {
            e.activatecolumn(int(i));
            return false;
        }
    return addcolumn(e, chosen);
}

} // namespace

int FileEditor::searchwith(std::unique_ptr<ScreenPart>& chosen, const unsigned char* pattern,
                           int32_t length, uint32_t flags, const char* find, bool replacing) {
    const uint32_t oldflags = mem.searchflags;
    if (find[0])
        searchstate.searchtext = find;
    mem.searchflags = flags;
    // An empty Find field continues the last search, which only works with
    // the engine that search prepared: after a change of the mode the stored
    // pattern is searched for anew.
    std::vector<unsigned char> again;
    const uint32_t enginebits = SEARCH_ENGINE_BITS | SEARCH_BOUNDARIES | SEARCH_WILDCARD;
    if (length == 0 && mem.searchdata && ((oldflags ^ flags) & enginebits)) {
        // storedpattern reads the old mode bits.
        mem.searchflags = oldflags;
        again = storedpattern(mem, (flags & SEARCH_WILDCARD) && !(flags & SEARCH_REGEX));
        mem.searchflags = flags;
        pattern = again.data();
        length = int32_t(again.size());
    }
    if ((flags & SEARCH_LIST) && !replacing) {
        message("Locations will be added to marklist (Alt-k,l)");
        return startlist(std::move(chosen), searchstartoffset(false), pattern, length);
    }
    searchstate.searchrecordoffset = 0;
    const int before = activepart;
    const bool added = showsearched(*this, *chosen);
    const int64_t h = searchfrom(chosen.get(), searchstartoffset(replacing), pattern, length);
    if (h == NOTFOUND) {
        if (added) {
            ::removemode(this);
            activatecolumn(std::min(before, int(parts.size()) - 1));
            if (needlayout)
                layout();
        }
        if (regexerror) {
            message(regexerror);
            regexerror = nullptr;
        } else {
            reportNoHit(*this);
        }
        screenvalid = false;
        return -1;
    }
    if (h < searchstate.searchrecordoffset) {
        // The record does not fit before the hit: show the datatype alone.
        searchstate.searchrecordoffset = 0;
        addcolumn(*this, *chosen);
    }
    showhit(h);
    return replacing ? replaceloop(h) : length;
}
