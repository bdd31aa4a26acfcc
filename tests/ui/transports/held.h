#pragma once

#include "core/platform/failure.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <memory>

namespace carvela::test {

// An answer that the test gives when it chooses: the page waits on task()
// until resolve() or fail() is called.
template <typename T>
class Held {
public:
    Held() : m_promise(std::make_shared<QPromise<T>>()) { m_promise->start(); }

    QCoro::Task<T> task() const { return wait(m_promise); }
    void resolve(T value) {
        m_promise->addResult(std::move(value));
        m_promise->finish();
    }
    void fail(const QString& message) { fail(std::make_exception_ptr(ServiceFailure(message))); }
    void fail(std::exception_ptr failure) {
        m_promise->setException(std::move(failure));
        m_promise->finish();
    }

private:
    static QCoro::Task<T> wait(std::shared_ptr<QPromise<T>> promise) {
        co_return co_await promise->future();
    }
    std::shared_ptr<QPromise<T>> m_promise;
};

}  // namespace carvela::test
