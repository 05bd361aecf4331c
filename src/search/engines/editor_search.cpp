// findfirst, findnext and the boundaries filter.
#include "search/engines/store_search.h"
#include "search/engines/editor_search.h"

#include "datatypes/ascii.h"
#include "search/engines/item_table.h"
#include "search/engines/search_flags.h"
#include "store/file_store.h"

bool plainascii(const ScreenPart& part) {
    return part.type() == &Ascii::typeinfo && part.filebytes == 1 && part.filters.empty();
}

namespace {

bool boundaries(const SearchContext& ctx) {
    return ctx.mem.searchflags & SEARCH_BOUNDARIES;
}

bool overtext(const SearchContext& ctx, const ScreenPart& part) {
    return (ctx.mem.searchflags & SEARCH_REGEX) && !plainascii(part);
}

// The item grid of the boundaries filter: a step of itembytes, in phase with
// the items shown on the screen.
void setgrid(SearchContext& ctx, int32_t itembytes) {
    SearchState& s = ctx.state;
    // The step is kept at 1 or more because the remainder below, and the one in ongrid, divide by
    // it.
    s.searchstep = itembytes > 0 ? itembytes : 1;
    int64_t phase = (ctx.screenstart + s.searchrecordoffset) % s.searchstep;
    // A remainder in C++ takes the sign of the dividend, so a negative sum is lifted into 0 to
    // step - 1: with step 4 and sum -3 the remainder is -3 and the phase 1.
    s.searchphase = int32_t(phase < 0 ? phase + s.searchstep : phase);
}

// Continues until a hit lies on the grid (or there is none).
int64_t ongrid(SearchContext& ctx, int64_t h) {
    const SearchState& s = ctx.state;
    // With step 4 and phase 1, hits at 5 and 9 pass, while one at 6 makes the search go on.
    while (h != NOTFOUND && h % s.searchstep != s.searchphase)
        h = continuesearch(ctx.mem);
    return h;
}

} // namespace

int64_t findfirst(SearchContext& ctx, const ScreenPart& part, int64_t start,
                  const unsigned char* pattern, int32_t length) {
    // The clone outlives the caller's part, so findnext can later search with the same datatype.
    ctx.state.searchpart.reset(part.clone());
    if (overtext(ctx, part))
        return textsearchstart(ctx, *ctx.state.searchpart, start,
                               reinterpret_cast<const unsigned char*>(ctx.searchtext.data()),
                               int32_t(ctx.searchtext.size()));
    if (!boundaries(ctx)) return startsearch(ctx.mem, start, pattern, length);
    setgrid(ctx, ctx.columnbytes);
    return ongrid(ctx, startsearch(ctx.mem, start, pattern, length));
}

int64_t findnext(SearchContext& ctx) {
    ScreenPart* part = ctx.state.searchpart.get();
    if (part && overtext(ctx, *part)) return textsearch(ctx, *part);
    if (!boundaries(ctx)) return continuesearch(ctx.mem);
    // A step of 0 or less means no grid is set yet, so the kept part's item size is used, or the
    // column's without one.
    if (ctx.state.searchstep <= 0) setgrid(ctx, part ? part->filebytes : ctx.columnbytes);
    return ongrid(ctx, continuesearch(ctx.mem));
}

int64_t textsearchstart(SearchContext& ctx, ScreenPart& part, int64_t start,
                        const unsigned char* pattern, int32_t length) {
    if (length <= 0) return NOTFOUND;
    if (compiletextregex(ctx.mem, start, pattern, length) != 0) {
        // The hit list's thread leaves message empty, and calling an empty std::function would
        // throw.
        if (ctx.message) ctx.message("failure");
        return NOTFOUND;
    }
    ctx.state.itemtable =
        builditemtable(part, pattern, length, (ctx.mem.searchflags & SEARCH_CASE) != 0);
    // Set even without the boundaries flag, unlike in findfirst.
    setgrid(ctx, ctx.columnbytes);
    return textsearch(ctx, part);
}
