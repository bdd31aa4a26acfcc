#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace carvela {

// What leaving a page would lose, from least to most.
enum class Unsent {
    None,
    Typed,     // input the user has not sent
    Awaiting,  // something sent whose answer has not arrived
};

// A widget that holds what the user has not sent yet. The navigator finds it
// inside a page and asks before anything leaves that page (back, Escape, the
// menu, a section key, signing out, closing the window).
class UnsentInput {
public:
    virtual ~UnsentInput() = default;
    virtual Unsent unsentInput() const = 0;
};

// The most that `scope` and the widgets inside it would lose.
Unsent unsentInput(const QWidget* scope);

// Whether to leave and discard: true only for an explicit discard. Staying is
// the default, for Escape and Enter too.
using LeaveQuestion =
    std::function<QCoro::Task<bool>(QWidget* over, Unsent what, QString language)>;

// The desktop's dialog for the question, in the language given.
QCoro::Task<bool> askToLeave(QWidget* over, Unsent what, QString language);

}  // namespace carvela
