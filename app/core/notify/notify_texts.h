#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the desktop notifications, their setting and the tray icon.
class NotifyTexts {
public:
    enum Position {
        TransportStatus = 0,  // "Transport #%1: %2" (number, status)
        Guide,                // "Guide %1"
        RequestValidated,     // "Request #%1 validated"
        RequestRejected,      // "Request #%1 rejected"
        DocumentOwed,         // "New document owed: %1"
        Due,                  // "Due %1"
        MoreChanges,          // "%1 more changes"
        MoreChangesBody,
        Notifications,
        NotificationsSubtitle,
        Off,
        EveryMinutes,  // "Every %1 min"
        TrayTooltip,
        TrayOpen,
    };

    explicit NotifyTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](Position position) const { return m_table.at(position); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
