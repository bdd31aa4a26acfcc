#pragma once

#include "core/platform/facilities.h"

#include <chrono>
#include <memory>

namespace carvela {

// A secret store whose every job answers within a time limit. A keyring that
// is locked can wait on a prompt nobody sees, for ever; past the limit the
// job fails with TimeoutFailure, so that sign-in goes on without it. The job
// itself runs on in the store behind, which is kept alive until it ends.
class BoundedSecretStore final : public SecretStore {
public:
    static constexpr std::chrono::milliseconds kStandardLimit{1000};

    explicit BoundedSecretStore(std::unique_ptr<SecretStore> inner,
                                std::chrono::milliseconds limit = kStandardLimit);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // The store behind (tests look at their double through it).
    SecretStore& inner() const { return *m_inner; }

private:
    std::shared_ptr<SecretStore> m_inner;
    std::chrono::milliseconds m_limit;
};

}  // namespace carvela
