// Lets long waits inside request handlers end at once when the server stops.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace carvela::backoffice {

class Lifetime {
public:
    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
    }
    bool stopping() const {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }
    // Waits; false when the server began to stop meanwhile.
    bool sleep_for(std::chrono::milliseconds duration) {
        std::unique_lock lock(m_mutex);
        return !m_changed.wait_for(lock, duration, [this] { return m_stopping; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
};

}  // namespace carvela::backoffice
