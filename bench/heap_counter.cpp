// Counts the live heap of the whole process by wrapping the C allocator: every
// malloc family call, and new and delete through them, passes here.
#include "heap_counter.h"

#include <malloc.h>
#include <atomic>
#include <new>

extern "C" {
// The C library's own entry points. The wrappers below must use these, since calling malloc by its
// plain name would lead back into the wrapper.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void added(void* p) {
    if (p) {
        // Counts the usable size, which may exceed the size asked for; removed() uses the same
        // measure, so the two cancel out.
        const long long now = g_live += static_cast<long long>(malloc_usable_size(p));
        long long peak = g_peak.load();
        // A failed exchange reloads peak, so the loop ends once this thread stores its value or
        // another has stored a higher one.
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
}
void removed(void* p) {
    if (p) {
        g_live -= static_cast<long long>(malloc_usable_size(p));
    }
}
}  // namespace

extern "C" {
void* malloc(size_t size) {
    void* p = __libc_malloc(size);
    added(p);
    return p;
}
void* calloc(size_t count, size_t size) {
    void* p = __libc_calloc(count, size);
    added(p);
    return p;
}
void* realloc(void* old, size_t size) {
    // Must come before the call, as the old block's size cannot be read once it has been released.
    removed(old);
    void* p = __libc_realloc(old, size);
    // If growing fails, the old block is still live and is counted again; with size 0 and a null
    // result nothing is added.
    added(p ? p : (size ? old : nullptr));
    return p;
}
void free(void* p) {
    removed(p);
    __libc_free(p);
}
}

void* operator new(size_t size) {
    void* p = malloc(size);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}
void operator delete(void* p) noexcept {
    free(p);
}
void operator delete(void* p, size_t) noexcept {
    free(p);
}

namespace carvela::bench {

long long heapLive() {
    return g_live.load();
}

void startHeapPeak() {
    g_peak = g_live.load();
}

long long heapPeak() {
    return g_peak.load();
}

}  // namespace carvela::bench
