/*
 * Hands freed heap pages back to the system, at once or through a delayed trim that gathers the
 * requests made meanwhile.
 */
#include "core/platform/freed_memory.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace carvela::freed_memory {

void release() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void shareHeaps() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void releaseSoon() {
    static bool pending = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (pending || !application) {
        return;
    }
    pending = true;
    // Trimming a large heap takes a moment: not on the window's thread.
    QTimer::singleShot(kDelay, application, [] {
        // Cleared before the trim starts, so a request made while it runs arms a new timer.
        pending = false;
        QThreadPool::globalInstance()->start([] { release(); });
    });
}

}  // namespace carvela::freed_memory
