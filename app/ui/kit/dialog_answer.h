#pragma once

#include <QCoro/QCoroTask>

class QDialog;

namespace carvela {

// Waits for the answer of an open dialog: its result code once it finishes.
// The caller deletes the dialog afterwards (deleteLater), never before: a
// dialog deleted earlier would drop its queued answer. A dialog that goes
// unanswered with its window answers Rejected on the next turn, so nothing
// is left waiting for ever.
QCoro::Task<int> dialogAnswer(QDialog* dialog);

}  // namespace carvela
