// The hit list's thread: the first search, then the next ones to the end of
// the file, each hit handed to the editor.
#include "search/engines/hit_list.h"

#include "core/blocked_signals.h"
#include "core/signal_state.h"
#include "core/types.h"
#include "search/engines/editor_search.h"
#include "search/engines/search_flags.h"
#include "store/file_store.h"

bool HitList::start(FileStore& mem, SearchState& state, HitListJob job, HitAction onhit) {
    if (running()) return false;
    // A thread that has ended stays joinable until joined, and assigning a new one over it would
    // terminate the program.
    if (thread.joinable()) thread.join();
    store = &mem;
    hitcount = 0;
    failed = false;
    full = false;
    stopped = false;
    endtaken = false;
    // Cleared before the thread exists, so that running() is true as soon as the thread is
    // assigned.
    finished = false;
    mem.stopsearch = 0;
    mem.threadsearching = 1;
    // A new thread inherits the signal mask of its creator, so this must stand before the thread
    // is made.
    BlockedSignals blocked;
    thread = std::thread(&HitList::run, this, std::ref(mem), std::ref(state), std::move(job),
                         std::move(onhit));
    return true;
}

void HitList::run(FileStore& mem, SearchState& state, HitListJob job, HitAction onhit) {
    // The context only views job.searchtext, so job must live as long as ctx.
    SearchContext ctx{mem, state, job.columnbytes, job.screenstart, job.searchtext, {}};
    int64_t h = NOTFOUND;
    if (!job.pattern.empty())
        h = findfirst(ctx, *job.part, job.start, job.pattern.data(), int32_t(job.pattern.size()));
    else if (mem.searchdata)
        h = findnext(ctx);
    failed = h == NOTFOUND && regexerror != nullptr;
    why = failed ? regexerror : "";
    regexerror = nullptr;
    while (h != NOTFOUND && !mem.stopsearch.load()) {
        // Tested only once a further hit is found: with maxhits 3 and exactly 3 hits in the file,
        // full stays false.
        if (hitcount.load() >= job.maxhits) {
            full = true;
            break;
        }
        if (!onhit(h)) break;
        ++hitcount;
        h = findnext(ctx);
    }
    job.part.reset();
    mem.threadsearching = 0;
    // Set after failed, why and full, which are not atomic: takeend reads them only once it has
    // seen this flag.
    finished = true;
    // The editor shows how the list ended as soon as it waits for a key.
    postNotice();
}

bool HitList::stop() {
    if (!thread.joinable()) return false;
    // Read before the join, after which running() would be false in any case.
    const bool wasrunning = running();
    if (wasrunning) {
        store->stopsearch = 1;
        stopped = true;
    }
    thread.join();
    return wasrunning;
}

bool HitList::running() const {
    return thread.joinable() && !finished.load();
}

bool HitList::takeend(HitListEnd& end) {
    if (endtaken || running()) return false;
    if (thread.joinable()) thread.join();
    endtaken = true;
    end.hits = hitcount.load();
    end.stopped = stopped;
    end.failed = failed;
    end.why = why;
    end.full = full;
    return true;
}
