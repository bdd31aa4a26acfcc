#pragma once

#include "core/settings/api_endpoint.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"

#include <optional>

namespace carvela::test {

// The back office of one test function: a loopback server as the current
// endpoint, over the platform's doubles, with the process state reset when
// it starts and when it goes. A fallback answers every request not scripted.
class LoopbackBackoffice : public LoopbackServer {
public:
    explicit LoopbackBackoffice(std::optional<ScriptedAnswer> fallback = std::nullopt)
        : m_fake(FakePlatform::install()) {
        resetProcessState();
        if (fallback) {
            setFallback(std::move(*fallback));
        }
        ApiEndpoint::current().set(url());
    }
    ~LoopbackBackoffice() override { resetProcessState(); }

    // The platform's doubles, for a test that looks at the settings or the secrets.
    const FakePlatform& fake() const { return m_fake; }

private:
    FakePlatform m_fake;
};

}  // namespace carvela::test
