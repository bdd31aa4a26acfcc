/*
 * Parks coroutines in one shared list while a frame is expected and resumes them, in the order
 * they came, once it is drawn.
 */
#include "core/platform/first_frame.h"

#include <coroutine>
#include <utility>
#include <vector>

namespace carvela {

namespace {

bool g_pending = false;

std::vector<std::coroutine_handle<>>& waiters() {
    static std::vector<std::coroutine_handle<>> list;
    return list;
}

struct Drawn {
    bool await_ready() const noexcept { return !g_pending; }
    void await_suspend(std::coroutine_handle<> waiter) { waiters().push_back(waiter); }
    void await_resume() const noexcept {}
};

}  // namespace

void FirstFrame::expect() {
    g_pending = true;
}

void FirstFrame::drawn() {
    // Cleared first: a waiter that goes on and asks again does not wait.
    g_pending = false;
    // The list is swapped for an empty one first, so a resumed coroutine that parks again cannot
    // disturb this loop.
    for (const std::coroutine_handle<> waiter : std::exchange(waiters(), {})) {
        waiter.resume();
    }
}

bool FirstFrame::pending() {
    return g_pending;
}

QCoro::Task<void> FirstFrame::wait() {
    co_await Drawn{};
}

}  // namespace carvela
