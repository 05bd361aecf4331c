// OverviewMap: the byte class of every row of an editor's overview strip,
// worked out by a background thread of its own while the user goes on
// working, and kept while the strip is hidden.
//
// The user-interface thread shows the map at a scale (the file's size over
// the strip's rows); a new scale starts every row over. The thread takes the
// rows from the top, classifies each region from the store
// (overview/region_sample.h) without holding the map's lock, and hands the
// class over under it unless the row was changed meanwhile; then it wakes
// the editor's key wait (postPaint), whose refresh draws the rows that
// changed. Changes of the store's content (FileStore::watchchanges) send
// the rows they touch back to be classified again. The thread blocks the
// asynchronous signals, waits while the strip is hidden or every row is
// done, and is stopped and joined when the map goes (before the store).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "overview/byte_class.h"
#include "overview/region_scale.h"

class FileStore;

class OverviewMap {
  public:
    // A map of mem's content; it watches mem's changes from now on.
    explicit OverviewMap(FileStore& mem);
    // Stops the thread (it ends after the read it is in) and joins it.
    ~OverviewMap();
    OverviewMap(const OverviewMap&) = delete;
    OverviewMap& operator=(const OverviewMap&) = delete;

    // Classifies rows at scale from now on: every row is unknown again when
    // the scale differs from the last one. Starts the thread the first time.
    // User-interface thread; never waits for a read.
    void show(RegionScale scale);
    // Classifies nothing more until the next show; what is known is kept.
    void hide();
    // The class of row r at the scale shown last (unknown outside it).
    ByteClass rowclass(int r) const;
    // Sends the rows holding bytes [offset, offset + count) back to be
    // classified (count <= 0: none). Called for every change of the store.
    void invalidate(int64_t offset, int64_t count);
    // True once after rows were classified since the last call.
    bool takefresh() { return fresh.exchange(false); }
    // Whether every row of the scale shown has its class (for tests).
    bool complete() const;

  private:
    // A row to classify, with what it was when it was taken.
    struct Job {
        int row = -1;
        int64_t begin = 0, end = 0;
        uint64_t epoch = 0;      // the scale's epoch
        uint64_t generation = 0; // the row's
    };
    void run();
    // The next row to classify, or a job with row -1. Called with lock held.
    Job nextjob();

    FileStore& mem;
    mutable std::mutex lock;             // guards everything below but the atomics
    std::condition_variable work;        // rows to classify, a show or the end
    RegionScale scale;                   // the scale shown last
    std::vector<ByteClass> classes;      // one a row of scale
    std::vector<uint64_t> generations;   // one a row: raised when the row must be done again
    std::vector<bool> due;               // one a row: to be classified
    int working = -1;                    // the row the thread classifies now, or -1
    bool shown = false;                  // rows are classified while set
    bool stopping = false;               // the thread ends
    std::atomic<uint64_t> epoch{0};      // raised for a new scale and for the end: cancels a read
    std::atomic<bool> fresh{false};      // rows classified since takefresh
    std::thread thread;
};
