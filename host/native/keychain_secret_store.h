#pragma once

#include "core/platform/facilities.h"

#include <chrono>

namespace carvela::host {

// The platform's secret store through QtKeychain (Secret Service on Linux,
// the Credential Manager on Windows). Every job runs under a time limit of
// its own: a locked keyring may otherwise wait for a prompt forever.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(std::chrono::milliseconds limit = std::chrono::seconds(10));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    std::chrono::milliseconds m_limit;
};

}  // namespace carvela::host
