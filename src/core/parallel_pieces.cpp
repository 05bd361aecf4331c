/*
 * Spreads a job's numbered pieces over short-lived threads and joins them before returning, so
 * piece may refer to the caller's locals.
 */
#include "core/parallel_pieces.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "core/blocked_signals.h"

unsigned fillthreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

void runpieces(std::size_t count, const std::function<void(std::size_t)>& piece) {
    std::vector<std::thread> workers;
    {
        BlockedSignals blocked;
        for (std::size_t i = 1; i < count; ++i) {
            try {
                workers.emplace_back(piece, i);
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    if (count > 0)
        piece(0);
    // workers.size() pieces were started, from 1 up: with count 4 and a failure at i = 3, this
    // runs piece 3.
    for (std::size_t i = workers.size() + 1; i < count; ++i)
        piece(i);
    for (auto& w : workers)
        w.join();
}
