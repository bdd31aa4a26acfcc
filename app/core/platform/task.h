#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include <exception>

namespace carvela {

Q_DECLARE_LOGGING_CATEGORY(lcTask)

// Starts a coroutine that belongs to a context object. A task starts at once
// and nobody awaits it, so a failure it throws would be lost: it is logged
// here under the category instead, unless the context is gone by then (a
// late result changes nothing). The coroutine itself still checks its own
// QPointer after every co_await before it touches the context.
template <typename Context>
void startTask(Context* context, QCoro::Task<void> task,
               const QLoggingCategory& category = lcTask()) {
    [](QPointer<QObject> owner, QCoro::Task<void> running,
       const QLoggingCategory& cat) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (const std::exception& e) {
            if (owner) {
                qCWarning(cat).noquote() << owner->objectName() << "failed:" << e.what();
            }
        }
    }(QPointer<QObject>(context), std::move(task), category);
}

}  // namespace carvela
