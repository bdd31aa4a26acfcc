#pragma once

#ifdef _WIN32
#error "fprintd is a Linux service: Windows builds verify through Windows Hello"
#endif

#include "core/platform/facilities.h"

#include <chrono>

namespace carvela::host {

// Fingerprint verification through fprintd on the system bus; "not
// supported" when the service or a reader with enrolled fingers is missing.
class FprintdBiometrics final : public Biometrics {
public:
    explicit FprintdBiometrics(std::chrono::milliseconds limit = std::chrono::seconds(30));
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;

private:
    std::chrono::milliseconds m_limit;
};

}  // namespace carvela::host
