#pragma once

#include "core/platform/facilities.h"

#include <QString>
#include <functional>

namespace carvela::host {

// What a platform's own verification answered, from a call that blocks until
// the user has answered its prompt.
enum class Verdict {
    Verified,
    Declined,    // cancelled, or not recognised: the Login screen says nothing
    Unavailable  // no device, not set up, turned off by policy, busy or failed
};

// A biometric facility over a platform API that blocks: each question runs on
// a thread of its own, so the window keeps drawing while the system's prompt
// is open. An unavailable verification is a failure, which the Login screen
// reports with its own text.
class BlockingBiometrics final : public Biometrics {
public:
    struct Calls {
        std::function<bool()> available;
        std::function<Verdict(const QString& reason)> verify;
    };
    explicit BlockingBiometrics(Calls calls);
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;

private:
    Calls m_calls;
};

}  // namespace carvela::host
