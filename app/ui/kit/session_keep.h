#pragma once

#include <QHash>
#include <QString>
#include <memory>

namespace carvela {

// What pages keep between their visits for the rest of the signed-in session
// (the assistant's conversation, say). The Shell owns it, so it ends with
// sign-out. Each key holds one value of one type.
class SessionKeep {
public:
    // The value kept under `key`, made on first use.
    template <typename T>
    std::shared_ptr<T> get(const QString& key) {
        std::shared_ptr<void>& value = m_values[key];
        if (!value) {
            value = std::make_shared<T>();
        }
        return std::static_pointer_cast<T>(value);
    }

private:
    QHash<QString, std::shared_ptr<void>> m_values;
};

}  // namespace carvela
