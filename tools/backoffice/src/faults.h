// Failures that tests ask for through the control endpoint.
#pragma once

#include <httplib.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carvela::backoffice {

enum class FaultKind {
    None,
    Slow,
    Fault500,
    Html503,
    Error,
    Malformed,
    BadUtf8,
    Truncated,
    Stall,
    Drop,
    Lost,  // the action takes effect, then the connection closes without its answer
    // Assistant streams only:
    Cut,       // a progress line, half a line, then the connection ends (no last chunk)
    Trickle,   // every line sent a few bytes at a time, each piece its own chunk
    Flood,     // 20 MB of progress lines, then the answer
    LongLine,  // one final line of 50 MB
    Endless,   // an answer line that never ends, until the client leaves
    Ticks,     // 20 progress lines delayMs apart (default 150), each with its send time
};

struct Fault {
    FaultKind kind = FaultKind::None;
    std::string text;  // fault or Error text; empty for the default
    int delay_ms = 0;  // slow and stall

    bool armed() const { return kind != FaultKind::None; }
};

class FaultRegistry {
public:
    // Reads one control request body; returns an explanation when it is refused.
    std::string add_from_json(const std::string& body);
    void add(std::string key, Fault fault, int count);
    // Takes the next fault for an action (first) or a path; kind None when none is armed.
    Fault take(std::string_view action, std::string_view path);
    void clear();

private:
    struct Entry {
        std::string key;  // "action:NAME" or "path:/PATH"
        Fault fault;
        int remaining;  // -1: until cleared
    };
    Fault take_key(const std::string& key);

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

std::string html_error_page(int status, std::string_view title);

// Ends the connection without an answer (on TLS at once; on plain HTTP after the headers).
void drop_connection(const httplib::Request& request, httplib::Response& response);

// Sends the first part of a body, waits, then ends the connection.
class Lifetime;
void stall_body(httplib::Response& response, std::string body, std::string content_type,
                int delay_ms, Lifetime& lifetime);

}  // namespace carvela::backoffice
