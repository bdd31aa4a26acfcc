/*
 * Reads and writes the notification interval in the settings store, passing the number through
 * clamped() in both directions. A failed read is logged and gives the default, while store()
 * catches nothing.
 */
#include "core/notify/notify_settings.h"

#include "core/platform/platform.h"

#include <QLoggingCategory>

namespace carvela::notify_interval {

namespace {
Q_LOGGING_CATEGORY(lcNotifySettings, "carvela.core.notify.settings")
}  // namespace

int clamped(int minutes) {
    // Off is 0, below the lower bound, so it must be tested first or it would become 1. Otherwise
    // -3 gives 1 and 2000 gives 1440.
    if (minutes == off) {
        return off;
    }
    return qBound(1, minutes, longest);
}

int stored() {
    try {
        const auto value = Platform::settings().value(QLatin1String(key));
        if (!value) {
            return standard;
        }
        bool ok = false;
        const int minutes = value->toInt(&ok);
        return ok ? clamped(minutes) : standard;
    } catch (const std::exception& e) {
        qCWarning(lcNotifySettings).noquote() << "the interval could not be read:" << e.what();
        return standard;
    }
}

QCoro::Task<void> store(int minutes) {
    co_await Platform::settings().setValue(QLatin1String(key), clamped(minutes));
}

}  // namespace carvela::notify_interval
