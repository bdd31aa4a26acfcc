#pragma once

// The live heap of the process, for memory figures of the benchmarks that
// link heap_counter.cpp.
namespace carvela::bench {

// Bytes live now.
long long heapLive();
// The peak starts again from what is live now.
void startHeapPeak();
// The most bytes live since the last start.
long long heapPeak();

}  // namespace carvela::bench
