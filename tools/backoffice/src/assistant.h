// The assistant endpoint: a JSON question answered by a stream of JSON lines.
#pragma once

#include "back_office.h"
#include "faults.h"
#include "lifetime.h"

#include <httplib.h>

namespace carvela::backoffice {

class Assistant {
public:
    Assistant(BackOffice& back_office, FaultRegistry& faults, Lifetime& lifetime)
        : m_back_office(back_office), m_faults(faults), m_lifetime(lifetime) {}

    void handle(const httplib::Request& request, httplib::Response& response);

private:
    // One step of the stream: wait, then send bytes (or end the connection).
    struct Step {
        int delay_ms = 0;
        std::string bytes;
        bool abort = false;
        // Sent this many times (-1: until the client leaves), one chunk each.
        long repeat = 1;
        // "{sent}" in bytes becomes the send time in microseconds since 1970.
        bool stamp = false;
    };
    void stream(httplib::Response& response, std::vector<Step> steps);

    BackOffice& m_back_office;
    FaultRegistry& m_faults;
    Lifetime& m_lifetime;
};

}  // namespace carvela::backoffice
