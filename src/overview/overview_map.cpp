/*
 * Shares the rows between the user-interface thread and one worker under a single mutex. show and
 * invalidate mark rows due and wake the worker; run takes one through nextjob, samples it with the
 * lock released and stores the class only if neither the epoch nor the row's generation has moved
 * on. The epoch covers the whole scale and also cuts a read short; the generation covers a single
 * row.
 */
#include "overview/overview_map.h"

#include "core/blocked_signals.h"
#include "core/signal_state.h"
#include "overview/region_sample.h"
#include "store/file_store.h"

OverviewMap::OverviewMap(FileStore& mem) : mem(mem) {
    mem.watchchanges([this](int64_t offset, int64_t count) { invalidate(offset, count); });
}

OverviewMap::~OverviewMap() {
    mem.watchchanges(nullptr);
    {
        std::lock_guard<std::mutex> hold(lock);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // falling asleep. The join is made after the lock is released, because run needs it to
        // return.
        stopping = true;
        epoch++;
    }
    work.notify_all();
    if (thread.joinable())
        thread.join();
}

void OverviewMap::show(RegionScale wanted) {
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!(wanted == scale) || classes.size() != size_t(std::max(wanted.rows, 0))) {
            scale = wanted;
            const size_t rows = size_t(std::max(wanted.rows, 0));
            classes.assign(rows, ByteClass::unknown);
            generations.assign(rows, 0);
            due.assign(rows, true);
            epoch++;
        }
        shown = true;
        if (!thread.joinable()) {
            // A new thread inherits its creator's signal mask, so blocking is needed only around
            // the creation.
            BlockedSignals blocked;
            thread = std::thread(&OverviewMap::run, this);
        }
    }
    work.notify_all();
}

void OverviewMap::hide() {
    std::lock_guard<std::mutex> hold(lock);
    shown = false;
}

ByteClass OverviewMap::rowclass(int r) const {
    std::lock_guard<std::mutex> hold(lock);
    return r >= 0 && size_t(r) < classes.size() ? classes[size_t(r)] : ByteClass::unknown;
}

bool OverviewMap::complete() const {
    std::lock_guard<std::mutex> hold(lock);
    // nextjob clears due when it takes a row, so a row being read shows only in working.
    if (working >= 0)
        return false;
    for (bool d : due)
        if (d)
            return false;
    return true;
}

void OverviewMap::invalidate(int64_t offset, int64_t count) {
    if (count <= 0)
        return;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (scale.rows <= 0 || offset >= scale.filesize)
            return;
        // Compared by subtraction so that a huge count cannot overflow the sum: with filesize 1000
        // and offset 900, count 500 gives 999 and count 50 gives 949.
        const int64_t last = count > scale.filesize - offset ? scale.filesize - 1 : offset + count - 1;
        const int first = scale.rowof(std::max<int64_t>(offset, 0));
        const int end = scale.rowof(last);
        for (int r = first; r >= 0 && r <= end; r++) {
            generations[size_t(r)]++;
            due[size_t(r)] = true;
        }
    }
    work.notify_all();
}

OverviewMap::Job OverviewMap::nextjob() {
    Job job;
    if (!shown)
        return job;
    for (size_t r = 0; r < due.size(); r++) {
        if (!due[r])
            continue;
        if (!scale.hasregion(int(r))) {
            // Past the end of the file: nothing to classify.
            due[r] = false;
            continue;
        }
        job.row = int(r);
        job.begin = scale.begin(int(r));
        job.end = scale.end(int(r));
        job.epoch = epoch.load();
        job.generation = generations[r];
        due[r] = false;
        working = job.row;
        return job;
    }
    return job;
}

void OverviewMap::run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        Job job;
        // The condition itself claims the job: it runs with the lock held, so finding a row and
        // marking it taken are one step.
        work.wait(hold, [&] { return stopping || (job = nextjob()).row >= 0; });
        if (stopping)
            return;
        hold.unlock();
        const uint64_t taken = job.epoch;
        const ByteClass c = sampleregion(mem, job.begin, job.end,
                                         [&] { return epoch.load() != taken; });
        hold.lock();
        working = -1;
        if (stopping)
            return;
        const size_t r = size_t(job.row);
        if (epoch.load() != taken || r >= classes.size())
            continue;
        if (generations[r] != job.generation) {
            // Changed while it was read: it is due again already.
            continue;
        }
        // A row that comes out the same as before asks for no redraw.
        if (classes[r] != c) {
            classes[r] = c;
            fresh = true;
            postPaint();
        }
    }
}
