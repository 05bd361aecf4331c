// The editor's side of the hit list: starting the background search with
// what it needs of the view, marking its hits under markslock, stopping it,
// and telling the user how it ended.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/signal_state.h"
#include "editor/file_editor.h"
#include "search/engines/search_flags.h"
#include "ui/screen.h"

namespace {

// Every hit of the hit list becomes a mark on this key sequence; each new
// one takes the binding over, so the key reaches the last hit made.
constexpr unsigned char hitKeys[] = {27, 27, 27};

int room(int fixed) {
    return std::max(0, screen().width() - fixed);
}

} // namespace

int FileEditor::addmarkwithpreview(const unsigned char* keys, int keylen, int64_t offset,
                                   int previewlength) {
    const int p = std::max(previewlength, 0);
    auto preview = std::make_unique<unsigned char[]>(static_cast<size_t>(p) + 1);
    std::memset(preview.get(), 0, static_cast<size_t>(p) + 1);
    if (offset >= 0 && offset < mem.filesize)
        mem.getmem(offset, std::min<int64_t>(p, mem.filesize - offset), preview.get());
    return marks.add(keys, keylen, offset, std::move(preview), p);
}

int FileEditor::startlist(std::unique_ptr<ScreenPart> part, int64_t start,
                          const unsigned char* pattern, int32_t length) {
    if (hitlist.running() || mem.threadsearching) {
        messagef("Already searching for %.*s", room(22), searchstate.searchtext.c_str());
        return -1;
    }
    noticehitlist(); // the end of an earlier list is told before this one starts
    flushscreen();
    message("Thread started, the results will be added to marklist (alt-k,l)");
    const ScreenPart* column = activecolumn();
    HitListJob job;
    job.part = std::move(part);
    if (length > 0) job.pattern.assign(pattern, pattern + length);
    job.start = start;
    job.searchtext = searchstate.searchtext;
    job.columnbytes = column ? column->filebytes : 1;
    job.screenstart = screenstart;
    const int previewlength = markpreviewlength();
    hitlist.start(mem, searchstate, std::move(job), [this, previewlength](int64_t hit) {
        std::lock_guard<MarksLock> hold(marks.markslock);
        if (mem.stopsearch.load()) return false;
        addmarkwithpreview(hitKeys, int(sizeof hitKeys), hit, previewlength);
        return true;
    });
    return 0;
}

int FileEditor::stoplist() {
    if (!hitlist.stop()) return -1;
    noticehitlist();
    return 0;
}

void FileEditor::noticehitlist() {
    HitListEnd end;
    if (!hitlist.takeend(end)) return;
    // Told here: the redraw the thread asked for would only clear the line.
    noticePending.store(0);
    if (end.failed) {
        message(end.why.c_str());
    } else if (end.full) {
        messagef("Hit list full: %d hits added to marklist, the search stopped there", end.hits);
    } else if (end.stopped) {
        messagef("Hit list stopped: %d hits added to marklist", end.hits);
    } else {
        messagef("Hit list done: %d hits added to marklist", end.hits);
    }
    screenvalid = false;
}
