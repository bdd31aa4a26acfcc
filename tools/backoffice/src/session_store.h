// Sessions opened by sign-in, each bound to the endpoint that opened it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace carvela::backoffice {

enum class Endpoint { Default, Test };

struct SessionInfo {
    Endpoint endpoint = Endpoint::Default;
    int company = 0;  // index in the back office's company list
    int user = -1;    // index in the company's users; -1 for the test entity
    std::string user_code;
    std::string level;
};

class SessionStore {
public:
    explicit SessionStore(size_t capacity = 4096,
                          std::chrono::seconds idle_limit = std::chrono::hours(12))
        : m_capacity(capacity), m_idle_limit(idle_limit) {}

    // Opens a session and returns its key; the oldest sessions give way beyond the capacity.
    std::string open(const SessionInfo& info);
    // The session of a key, when it is known and not idle for too long.
    std::optional<SessionInfo> find(const std::string& key);
    void clear();
    size_t size() const;

private:
    struct Entry {
        SessionInfo info;
        std::chrono::steady_clock::time_point last_used;
    };
    size_t m_capacity;
    std::chrono::seconds m_idle_limit;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_sessions;
    std::deque<std::string> m_order;  // keys by opening time
};

}  // namespace carvela::backoffice
