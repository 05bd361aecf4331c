// Jobs that fill hundreds of MiB of fresh memory (reading a large selection,
// pasting it into the change tree) spend most of their time in the page
// faults of that memory, which several threads take in parallel. These run
// the pieces of such a job on a few threads.
#pragma once

#include <cstddef>
#include <functional>

// Threads a memory-filling job should use: the processors, at most 4.
unsigned fillthreads();
// Runs piece(0) .. piece(count - 1), each once, piece 0 on the calling thread
// and the others on threads of their own started with the user-interface
// signals blocked; when a thread cannot be started the calling thread runs
// the rest. Returns when every piece has run.
void runpieces(std::size_t count, const std::function<void(std::size_t)>& piece);
