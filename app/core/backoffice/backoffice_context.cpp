/*
 * Resolves each part of a context at the moment it is asked for, falling back to the current API
 * endpoint, the standard client or the system clock where none was given.
 */
#include "core/backoffice/backoffice_context.h"

#include "core/settings/api_endpoint.h"

#include <chrono>

namespace carvela {

QUrl BackofficeContext::url() const {
    return endpoint.isEmpty() ? ApiEndpoint::current().value() : endpoint;
}

std::shared_ptr<HttpClient> BackofficeContext::httpClient() const {
    return client ? client : HttpClient::standard();
}

qint64 BackofficeContext::now() const {
    if (clock) {
        return clock();
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace carvela
