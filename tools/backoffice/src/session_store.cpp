/*
 * Keeps sessions in a map under random keys, with a queue of those keys in opening order for
 * eviction. Each key in the map is also in the queue, but the queue may still hold keys whose
 * session has expired. One mutex guards both.
 */
#include "session_store.h"

#include "text_util.h"

namespace carvela::backoffice {

std::string SessionStore::open(const SessionInfo& info) {
    std::string key = new_guid();
    std::lock_guard lock(m_mutex);
    // Expired keys can pile up behind a live front key; with capacity 4096 the sweep runs at 8192
    // queued keys and leaves at most 4096.
    if (m_order.size() >= 2 * m_capacity) {
        std::deque<std::string> live;  // drop the keys of sessions that expired meanwhile
        for (auto& k : m_order) {
            if (m_sessions.count(k) != 0) {
                live.push_back(std::move(k));
            }
        }
        m_order.swap(live);
    }
    while (!m_order.empty() &&
           (m_sessions.size() >= m_capacity || m_sessions.count(m_order.front()) == 0)) {
        m_sessions.erase(m_order.front());
        m_order.pop_front();
    }
    m_sessions[key] = Entry{info, std::chrono::steady_clock::now()};
    m_order.push_back(key);
    return key;
}

std::optional<SessionInfo> SessionStore::find(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(key);
    if (it == m_sessions.end()) {
        return std::nullopt;
    }
    auto now = std::chrono::steady_clock::now();
    if (now - it->second.last_used > m_idle_limit) {
        m_sessions.erase(it);  // its key stays in m_order until it comes round
        return std::nullopt;
    }
    // Use renews the idle limit but not the place in the eviction order.
    it->second.last_used = now;
    return it->second.info;
}

void SessionStore::clear() {
    std::lock_guard lock(m_mutex);
    m_sessions.clear();
    m_order.clear();
}

size_t SessionStore::size() const {
    std::lock_guard lock(m_mutex);
    return m_sessions.size();
}

}  // namespace carvela::backoffice
