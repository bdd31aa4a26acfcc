#pragma once

#include <chrono>

namespace carvela::freed_memory {

// glibc keeps the pages of its heap that the app freed resident as long as a
// live block sits above them. Over a working day of pages built and dropped,
// answers read and files exported, that shows as resident memory that grows
// while the heap in use does not. These hand such pages back to the system.

// How long releaseSoon() waits, so that what is being dropped is gone first.
inline constexpr std::chrono::seconds kDelay{2};

// Now (glibc: malloc_trim); elsewhere nothing to do.
void release();
// glibc gives each new thread that allocates a heap (an arena) of its own, up
// to eight per core, and each keeps pages the others cannot reuse: the
// worker threads that read answers and make rows leave resident memory
// behind them. Two arenas for the whole process keep less of it, at the cost
// of threads sometimes waiting on one another's allocations. Call once, at
// start, before the worker threads run.
void shareHeaps();
// Once, a little later, however many ask meanwhile (a page dropped, an export
// ended, a large answer read on a worker thread), on a worker thread. Ask from
// the main thread only.
void releaseSoon();

}  // namespace carvela::freed_memory
