// The store's side of searching: keeping the pattern, preparing the engine
// the mode bits choose, and running it.
#include <cstring>

#include "search/byte_search.h"
#include "search/regex_search.h"
#include "search/search_flags.h"
#include "store/file_store.h"

namespace {

// Keeps a zero-terminated copy of the pattern, folded when asked.
void storepattern(FileStore& mem, const unsigned char* pattern, int32_t length, bool fold) {
    if (length < 0) length = 0;
    // The old pattern is freed here, before the copy below, so pattern must not point into
    // searchdata. The extra byte holds the terminating zero, which searchlen leaves out.
    mem.searchdata.reset(new unsigned char[size_t(length) + 1]);
    if (length > 0) std::memcpy(mem.searchdata.get(), pattern, size_t(length));
    mem.searchdata[size_t(length)] = 0;
    mem.searchlen = length;
    if (fold)
        for (int32_t i = 0; i < length; ++i)
            mem.searchdata[size_t(i)] = foldbyte(mem.searchdata[size_t(i)]);
}

// Picks the engine from the current mode bits at each call, so the regex, direction and case bits
// must still be those that startsearch prepared for.
EngineResult runengine(FileStore& mem) {
    bool forward = mem.searchflags & SEARCH_FORWARD;
    bool fold = !(mem.searchflags & SEARCH_CASE);
    if (mem.searchflags & SEARCH_REGEX)
        return forward ? forwardexpression(mem) : backwardexpression(mem);
    return forward ? forwardbytes(mem, fold) : backwardbytes(mem, fold);
}

} // namespace

int64_t FileStore::startsearch(int64_t start, const unsigned char* pattern, int32_t length) {
    searchpos = start;
    bool forward = searchflags & SEARCH_FORWARD;
    bool casesensitive = searchflags & SEARCH_CASE;
    if (searchflags & SEARCH_REGEX) {
        // An expression is stored unfolded, since folding would alter its own syntax;
        // compileexpression gets the case mode instead.
        storepattern(*this, pattern, length, false);
        if (!compileexpression(*this, searchdata.get(), searchlen, casesensitive)) return NOTFOUND;
    } else {
        storepattern(*this, pattern, length, !casesensitive);
        // The skip data is built for one direction only, so turning the search round needs a new
        // startsearch.
        if (forward)
            buildforwardskip(*this, !casesensitive);
        else
            buildbackwardskip(*this, !casesensitive);
    }
    return continuesearch();
}

// Prepares nothing: it goes on with the pattern and position kept in the store, and gives NOTFOUND
// when no pattern was ever stored.
int64_t FileStore::continuesearch() {
    if (!searchdata) return NOTFOUND;
    EngineResult r = runengine(*this);
    return finishpoll(r.how, r.offset);
}

// Does the regex half of startsearch without running the engine, whatever SEARCH_REGEX says: 0
// when the expression compiles, else -1.
int FileStore::compiletextregex(int64_t start, const unsigned char* pattern, int32_t length) {
    storepattern(*this, pattern, length, false);
    searchpos = start;
    return compileexpression(*this, searchdata.get(), searchlen, searchflags & SEARCH_CASE) ? 0
                                                                                            : -1;
}
