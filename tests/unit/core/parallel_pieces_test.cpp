// Pieces of a memory-filling job: each runs once, piece 0 on the caller, the
// others with the user-interface signals blocked, and the caller's signal
// mask is as it was afterwards.
#include "core/parallel_pieces.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace {

bool blocksUserInterfaceSignals() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGINT) && sigismember(&mask, SIGTERM) && sigismember(&mask, SIGWINCH) &&
           sigismember(&mask, SIGHUP);
}

TEST(ParallelPieces, EachPieceRunsOnceAndOnlyTheCallersKeepItsSignals) {
    const std::thread::id caller = std::this_thread::get_id();
    for (size_t count : {0, 1, 4, 9}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        std::atomic<bool> blockedelsewhere{true}, firstonthecaller{false};
        runpieces(count, [&](size_t i) {
            ++runs[i];
            if (i == 0)
                firstonthecaller = std::this_thread::get_id() == caller;
            else if (std::this_thread::get_id() != caller && !blocksUserInterfaceSignals())
                blockedelsewhere = false;
        });
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i], 1) << "piece " << i;
        EXPECT_TRUE(blockedelsewhere);
        EXPECT_EQ(firstonthecaller.load(), count > 0);
        EXPECT_FALSE(blocksUserInterfaceSignals()) << "the caller's mask is given back";
    }
    EXPECT_GE(fillthreads(), 1u);
    EXPECT_LE(fillthreads(), 4u);
}

} // namespace
