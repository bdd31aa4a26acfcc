#pragma once

#include "core/backoffice/http_request.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace carvela {

// What a service needs to reach the back office: the address, the HTTP
// client and the clock of the jobs' time stamps. Each is optional: an empty
// context is the running program's (the current endpoint, read when
// posting; the platform's client; the system's clock). Tests hand a service
// a context of their own instead of changing a value for the whole process.
struct BackofficeContext {
    // Microseconds since 1970 UTC.
    using Clock = std::function<qint64()>;

    QUrl endpoint = {};
    std::shared_ptr<HttpClient> client = {};
    Clock clock = {};

    // The endpoint to post to now.
    QUrl url() const;
    // The client, or the platform's when none was given.
    std::shared_ptr<HttpClient> httpClient() const;
    // The time stamp of a job sent now.
    qint64 now() const;
};

}  // namespace carvela
