// The store's side of searching: keeping the pattern, preparing the engine
// the mode bits choose, and running it.
#include "search/engines/store_search.h"

#include <cstring>

#include "search/engines/byte_search.h"
#include "search/engines/masked_search.h"
#include "search/engines/regex_search.h"
#include "search/engines/search_flags.h"
#include "store/file_store.h"

namespace {

// Keeps a zero-terminated copy of the pattern, folded when asked.
void storepattern(FileStore& mem, const unsigned char* pattern, int32_t length, bool fold) {
    if (length < 0) length = 0;
    // The previous copy is released before pattern is read, so pattern must not point into
    // mem.searchdata.
    mem.searchdata.reset(new unsigned char[size_t(length) + 1]);
    if (length > 0) std::memcpy(mem.searchdata.get(), pattern, size_t(length));
    mem.searchdata[size_t(length)] = 0;
    mem.searchlen = length;
    if (fold)
        for (int32_t i = 0; i < length; ++i)
            mem.searchdata[size_t(i)] = foldbyte(mem.searchdata[size_t(i)]);
}

EngineResult runengine(FileStore& mem) {
    bool forward = mem.searchflags & SEARCH_FORWARD;
    bool fold = !(mem.searchflags & SEARCH_CASE);
    // The expression bit is tested before the wildcard bit, so it wins if both are set. The
    // expression engines take no fold argument: case folding was compiled into the translate
    // table.
    if (mem.searchflags & SEARCH_REGEX)
        return forward ? forwardexpression(mem) : backwardexpression(mem);
    if (mem.searchflags & SEARCH_WILDCARD)
        return forward ? forwardmasked(mem) : backwardmasked(mem);
    return forward ? forwardbytes(mem, fold) : backwardbytes(mem, fold);
}

} // namespace

int64_t startsearch(FileStore& mem, int64_t start, const unsigned char* pattern, int32_t length) {
    mem.searchpos = start;
    bool forward = mem.searchflags & SEARCH_FORWARD;
    bool casesensitive = mem.searchflags & SEARCH_CASE;
    if (mem.searchflags & SEARCH_REGEX) {
        // Stored unfolded, because lowering the source would change its meaning: \W would become
        // \w.
        storepattern(mem, pattern, length, false);
        // Compiles from the stored copy, so searchdata and the compiled form describe the same
        // expression. On failure searchpos and searchdata have already been replaced.
        if (!compileexpression(mem, mem.searchdata.get(), mem.searchlen, casesensitive))
            return NOTFOUND;
    } else if (mem.searchflags & SEARCH_WILDCARD) {
        if (!storemaskedpattern(mem, pattern, length))
            return NOTFOUND;
    } else {
        storepattern(mem, pattern, length, !casesensitive);
        // Only the table for the current direction is built, with the same folding as the stored
        // pattern.
        if (forward)
            buildforwardskip(mem, !casesensitive);
        else
            buildbackwardskip(mem, !casesensitive);
    }
    return continuesearch(mem);
}

int64_t continuesearch(FileStore& mem) {
    // No pattern has been stored yet, so there is nothing to continue.
    if (!mem.searchdata) return NOTFOUND;
    EngineResult r = runengine(mem);
    return finishpoll(r.how, r.offset);
}

// Only prepares: no engine runs here. textsearch later reads searchpos, the compiled expression
// and the stored source, from which it derives the start bytes.
int compiletextregex(FileStore& mem, int64_t start, const unsigned char* pattern, int32_t length) {
    storepattern(mem, pattern, length, false);
    mem.searchpos = start;
    return compileexpression(mem, mem.searchdata.get(), mem.searchlen, mem.searchflags & SEARCH_CASE)
               ? 0
               : -1;
}
