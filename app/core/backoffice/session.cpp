/*
 * Holds a session's entries in a flat list where each key stands once. The constructor folds
 * duplicates, lookups scan from the front, and a change is made on a copy.
 */
#include "core/backoffice/session.h"

namespace carvela {

Session::Session(QList<Entry> entries) {
    // A key given twice keeps its first position and its last value.
    for (auto& entry : entries) {
        // For example, A=1, B=2, A=3 becomes A=3, B=2.
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const Entry& e) { return e.first == entry.first; });
        if (it != m_entries.end()) {
            it->second = std::move(entry.second);
        } else {
            m_entries.append(std::move(entry));
        }
    }
}

std::optional<QString> Session::value(const QString& key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return std::nullopt;
}

// The fallback stands in for an absent key only; a key stored with an empty text gives that empty
// text.
QString Session::valueOr(const QString& key, const QString& fallback) const {
    return value(key).value_or(fallback);
}

Session Session::with(const QString& key, const QString& value) const {
    // The copy shares its list with this session until the loop below detaches it, so the original
    // keeps its values.
    Session copy = *this;
    for (auto& entry : copy.m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return copy;
        }
    }
    copy.m_entries.append({key, value});
    return copy;
}

QStringList Session::keys() const {
    QStringList result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        result << entry.first;
    }
    return result;
}

}  // namespace carvela
