/*
 * Lets a plain test function wait for a coroutine: the event loop is pumped until the task ends,
 * then its value is returned or its exception rethrown. The void overload goes through the
 * template with a dummy bool.
 */
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <exception>
#include <optional>
#include <stdexcept>

namespace carvela::test {

// Runs a task to its end on the event loop and returns its result or
// rethrows its failure. (QCoro::waitFor hangs when the task throws.)
template <typename T>
T await(QCoro::Task<T> task, int limitMs = 20000) {
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    // Captures nothing and takes everything as parameters, because a coroutine keeps its
    // parameters in its frame but not the captures of its lambda.
    auto runner = [](QCoro::Task<T> inner, std::optional<T>& out, std::exception_ptr& err,
                     bool& finished) -> QCoro::Task<void> {
        try {
            out.emplace(co_await std::move(inner));
        } catch (...) {
            err = std::current_exception();
        }
        finished = true;
    };
    auto running = runner(std::move(task), result, error, done);
    QDeadlineTimer deadline(limitMs);
    while (!done && !deadline.hasExpired()) {
        // Waits at most 5 ms a round, so the deadline is looked at even when no events arrive.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    if (!done) {
        throw std::runtime_error("the task did not finish in time");
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return std::move(*result);
}

inline void await(QCoro::Task<void> task, int limitMs = 20000) {
    // std::optional cannot hold void, hence the bool.
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    await<bool>(wrapped(std::move(task)), limitMs);
}

}  // namespace carvela::test
