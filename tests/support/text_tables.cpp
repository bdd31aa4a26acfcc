/*
 * Gathers the app's text tables into one list, so that tests can walk them without naming their
 * classes. A template turns each class into a plain record from the static members these classes
 * have in common, and the accessor hands out the list of those records. Entries stand in
 * alphabetical order, which makes a gap easy to spot.
 */
#include "support/text_tables.h"

#include "core/assistant/tessel_texts.h"
#include "core/export/export_texts.h"
#include "core/finance/finance_texts.h"
#include "core/finance/pack_texts.h"
#include "core/i18n/access_texts.h"
#include "core/i18n/client_settings_texts.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/footer_texts.h"
#include "core/i18n/help_texts.h"
#include "core/i18n/kit_texts.h"
#include "core/i18n/login_texts.h"
#include "core/i18n/network_texts.h"
#include "core/i18n/request_texts.h"
#include "core/notify/notify_texts.h"
#include "core/profile/entity_profile_texts.h"
#include "core/transports/calendar_texts.h"
#include "core/transports/status_texts.h"

namespace carvela::test {

namespace {

// T must offer static keyNames(), lists() and rule. The record keeps the address of what lists()
// returns, so that has to be an object living as long as the list, not a temporary.
template <class T>
RegisteredTable registered(const char* name) {
    return {QString::fromLatin1(name), T::keyNames(), &T::lists(), T::rule};
}

}  // namespace

const QList<RegisteredTable>& registeredTextTables() {
    // Built on the first call; later calls return the same list, so references to its records stay
    // valid.
    static const QList<RegisteredTable> tables = {
        registered<AccessTexts>("AccessTexts"),
        registered<CalendarTexts>("CalendarTexts"),
        registered<ClientSettingsTexts>("ClientSettingsTexts"),
        registered<ClientTexts>("ClientTexts"),
        registered<EntityProfileTexts>("EntityProfileTexts"),
        registered<ExportTexts>("ExportTexts"),
        registered<FinanceTexts>("FinanceTexts"),
        registered<FooterTexts>("FooterTexts"),
        registered<HelpGuideTexts>("HelpGuideTexts"),
        registered<HelpKeyTexts>("HelpKeyTexts"),
        registered<HelpNoteTexts>("HelpNoteTexts"),
        registered<KitTexts>("KitTexts"),
        registered<LoginFixedTexts>("LoginFixedTexts"),
        registered<LoginTexts>("LoginTexts"),
        registered<NetworkTexts>("NetworkTexts"),
        registered<NotifyTexts>("NotifyTexts"),
        registered<PackTexts>("PackTexts"),
        registered<RequestTexts>("RequestTexts"),
        registered<StatusLabelTexts>("StatusLabelTexts"),
        registered<TesselTexts>("TesselTexts"),
    };
    return tables;
}

}  // namespace carvela::test
