#pragma once

#include "core/backoffice/http_request.h"

#include <chrono>
#include <memory>

namespace carvela::test {

// A client whose answers must be complete within limit; handed to a service
// through its BackofficeContext (or to the HTTP path itself).
inline std::shared_ptr<HttpClient> clientWithLimit(std::chrono::milliseconds limit) {
    return std::make_shared<HttpClient>(nullptr, limit);
}

// For a test that drives whole screens, whose services post through the
// running program's shared client (HttpClient::standard()): that client's
// limit while the guard lives, the standard one again after, even when the
// test fails halfway.
class SharedClientLimit {
public:
    explicit SharedClientLimit(std::chrono::milliseconds limit) {
        HttpClient::standard()->setLimit(limit);
    }
    ~SharedClientLimit() { HttpClient::standard()->setLimit(HttpClient::standardLimit); }
    SharedClientLimit(const SharedClientLimit&) = delete;
    SharedClientLimit& operator=(const SharedClientLimit&) = delete;
};

}  // namespace carvela::test
