#include "ui/kit/dialog_answer.h"

#include <QDialog>
#include <QTimer>
#include <coroutine>
#include <memory>
#include <utility>

namespace carvela {

namespace {

// A dialog's answer, given once; wakes the coroutine that waits for it.
struct DialogResult {
    int result = QDialog::Rejected;
    bool given = false;
    std::coroutine_handle<> waiter;

    void give(int answer) {
        if (given) {
            return;
        }
        given = true;
        result = answer;
        if (std::coroutine_handle<> waiting = std::exchange(waiter, {})) {
            waiting.resume();
        }
    }
};

struct DialogResultWait {
    DialogResult* answer;
    bool await_ready() const noexcept { return answer->given; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { answer->waiter = waiting; }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<int> dialogAnswer(QDialog* dialog) {
    auto answer = std::make_shared<DialogResult>();
    // The waiter goes on at the next turn, never inside the dialog's own
    // finishing or destruction.
    QObject::connect(dialog, &QDialog::finished, dialog, [answer](int result) {
        QTimer::singleShot(0, [answer, result] { answer->give(result); });
    });
    QObject::connect(dialog, &QObject::destroyed, [answer] {
        QTimer::singleShot(0, [answer] { answer->give(QDialog::Rejected); });
    });
    co_await DialogResultWait{answer.get()};
    co_return answer->result;
}

}  // namespace carvela
