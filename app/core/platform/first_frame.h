#pragma once

#include <QCoro/QCoroTask>

namespace carvela {

// Work that the first screen can show without (a connection to the system
// bus, a read from the secret store) waits until the window has drawn its
// first frame, so that the window never waits for it. Outside a start (tests,
// tools) nothing is expected and nothing waits.
class FirstFrame {
public:
    // The entry point, before it builds the first screen.
    static void expect();
    // The entry point, once the window has drawn it: every waiter goes on.
    static void drawn();
    static bool pending();

    // Returns once the first frame is drawn, at once when none is expected.
    // A waiter goes on from inside drawn(), so it checks its own QPointer first.
    static QCoro::Task<void> wait();
};

}  // namespace carvela
