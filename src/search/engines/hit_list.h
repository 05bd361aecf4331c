// HitList: the background search of one editor. A thread runs a search from
// its start to the end of the file and hands every hit to the editor (which
// marks it), while the user goes on working in the same file.
//
// The thread uses the store's search state (mem.searchpos, the pattern, the
// compiled expression) and the editor's SearchState, so while it runs
// mem.threadsearching is 1 and the editor starts no search of its own; the
// engines then leave the keyboard alone. It blocks the asynchronous signals:
// they are always taken by the user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datatypes/screen_part.h"
#include "search/engines/search_state.h"

class FileStore;

// What a hit list searches: taken from the editor when it starts, so that the
// thread holds no reference to a column or to the view.
struct HitListJob {
    std::unique_ptr<ScreenPart> part;   // the datatype searched with, owned by the thread
    std::vector<unsigned char> pattern; // the converted pattern; empty: continue the last search
    int64_t start = 0;                  // file offset the search starts from
    std::string searchtext;             // the search text as typed
    int32_t columnbytes = 1;            // filebytes of the current column's datatype
    int64_t screenstart = 0;            // file offset of the first byte on the screen
    // The list ends once it has handed over this many hits: every hit
    // becomes a mark held in memory, and a pattern found at every byte of a
    // large disk would otherwise exhaust it.
    int32_t maxhits = 1000000;
};

// How a hit list ended, once it has.
struct HitListEnd {
    int32_t hits = 0;     // hits handed to the editor
    bool stopped = false; // ended by stop() rather than at the end of the file
    bool failed = false;  // the expression did not compile
    std::string why;      // then the library's message
    bool full = false;    // ended after its job's maxhits hits, before the end of the file
};

class HitList {
  public:
    // Called in the thread for every hit, in file order. Returns false when
    // the hit was not taken (the list is being stopped).
    using HitAction = std::function<bool(int64_t offset)>;

    HitList() = default;
    ~HitList() { stop(); }
    HitList(const HitList&) = delete;
    HitList& operator=(const HitList&) = delete;

    // Starts the thread over mem with the editor's state; onhit runs in the
    // thread. A list that ended by itself is joined first. False (nothing
    // started) while one still runs.
    bool start(FileStore& mem, SearchState& state, HitListJob job, HitAction onhit);
    // Ends a running list at the next block it scans and waits for its
    // thread (milliseconds at most). Call it without holding a lock that
    // onhit takes. Returns whether a list was running.
    bool stop();
    // Whether a list runs (started and its thread not finished).
    bool running() const;
    // Hits handed over so far.
    int32_t hits() const { return hitcount.load(); }
    // Once after a list ended (by itself or stopped): how it ended. Joins
    // the finished thread. False while it runs or when already taken.
    bool takeend(HitListEnd& end);

  private:
    void run(FileStore& mem, SearchState& state, HitListJob job, HitAction onhit);

    std::thread thread;
    FileStore* store = nullptr; // the store of the list started last
    std::atomic<int32_t> hitcount{0};
    std::atomic<bool> finished{false}; // the thread has done its last work
    bool failed = false;               // written by the thread before finished
    std::string why;                   // the same
    bool full = false;                 // the same
    bool stopped = false;              // stop() ended the last list
    bool endtaken = true;              // takeend reported the last list
};
