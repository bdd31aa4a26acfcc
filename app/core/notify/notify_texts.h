#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the desktop notifications, their setting and the tray icon.
// transportStatus "Transport #%1: %2" (number, status), guide "Guide %1",
// requestValidated/requestRejected "Request #%1 ...", documentOwed "...: %1",
// due "Due %1", moreChanges "%1 more changes", everyMinutes "Every %1 min".
class NotifyTexts : public TextTable<NotifyTexts> {
public:
    static constexpr std::array<std::string_view, 14> keys = {"transportStatus",
                                                              "guide",
                                                              "requestValidated",
                                                              "requestRejected",
                                                              "documentOwed",
                                                              "due",
                                                              "moreChanges",
                                                              "moreChangesBody",
                                                              "notifications",
                                                              "notificationsSubtitle",
                                                              "off",
                                                              "everyMinutes",
                                                              "trayTooltip",
                                                              "trayOpen"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
