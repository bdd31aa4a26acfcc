#pragma once

#include "core/platform/failure.h"

#include <QObject>

namespace carvela {

// The operation was cancelled by its owner (a page that went away, a user
// who pressed cancel).
class CancelledFailure : public Failure {
public:
    using Failure::Failure;
};

// The one way to cancel work: a flag that goes up once and for good, with a
// signal for those that wait. Whatever runs with it (a stream, the copies of
// a month-end pack) looks at it or listens. Cancelling never resumes a
// waiting reader synchronously: the reader wakes on a later turn of the
// event loop, so an owner can cancel from its destructor.
class Cancellation : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return m_cancelled; }
    void cancel();

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

}  // namespace carvela
