#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace carvela {

// Runs `work` on a thread of the global pool and resumes the awaiting
// coroutine on its own thread with the value, or rethrows what `work` threw.
// For work on data of its own that would hold the window's thread too long
// (reading a large answer, indexing thousands of rows): `work` must own or
// share what it reads, since the caller may be gone when it ends.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work>> offThread(Work work) {
    using Value = std::invoke_result_t<Work>;
    struct Outcome {
        std::optional<Value> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start(
        [outcome, promise, work = std::make_shared<Work>(std::move(work))] {
            try {
                outcome->value.emplace((*work)());
            } catch (...) {
                outcome->error = std::current_exception();
            }
            promise->finish();
        });
    co_await done;
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    co_return std::move(*outcome->value);
}

}  // namespace carvela
