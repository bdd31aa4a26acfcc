#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>
#include <memory>

namespace carvela {

Q_DECLARE_LOGGING_CATEGORY(lcSettingsWrites)

// The writes of one key of the settings store, made in the order they were
// asked for: each starts once the one before has finished, so the value
// chosen last is the one kept. The queue outlives whoever asked (a choice
// made just before a screen goes is still stored); a failed write is logged
// and the next one still runs.
class OrderedWrites {
public:
    explicit OrderedWrites(QString key);

    // Queues a write of the value; it starts at once when none is pending.
    void write(QVariant value);
    // Resolves once every write queued so far has finished.
    QCoro::Task<void> settled() const;
    // Writes queued or running.
    int pending() const;

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
};

}  // namespace carvela
