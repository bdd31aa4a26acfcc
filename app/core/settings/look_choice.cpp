/*
 * Translates the chosen look and the desktop's last seen appearance to short words in the settings
 * store and back. Both readers go through one helper that turns an absent value or a
 * std::exception into no value, which ends in the defaults. The writers catch nothing, so a
 * failing store reaches whoever awaits them.
 */
#include "core/settings/look_choice.h"

#include "core/platform/platform.h"

#include <QLoggingCategory>

namespace carvela::look_choice {

namespace {
Q_LOGGING_CATEGORY(lcLookChoice, "carvela.core.settings.look")

std::optional<QString> read(const char* name) {
    try {
        const auto value = Platform::settings().value(QLatin1String(name));
        if (!value) {
            return std::nullopt;
        }
        // The longest text written here, "light contrast", has 14 characters, so the cap cuts only
        // foreign values.
        return value->toString().left(32);
    } catch (const std::exception& e) {
        qCWarning(lcLookChoice).noquote() << "the look could not be read:" << e.what();
        return std::nullopt;
    }
}
}  // namespace

QString name(LookChoice choice) {
    switch (choice) {
        case LookChoice::Light:
            return QStringLiteral("light");
        case LookChoice::Dark:
            return QStringLiteral("dark");
        case LookChoice::System:
            // Shares the return below with values outside the enum. name and fromName have to use
            // the same words.
            break;
    }
    return QStringLiteral("system");
}

LookChoice fromName(const QString& name) {
    if (name == QLatin1String("light")) {
        return LookChoice::Light;
    }
    if (name == QLatin1String("dark")) {
        return LookChoice::Dark;
    }
    return LookChoice::System;
}

LookChoice stored() {
    return fromName(read(key).value_or(QString()));
}

QCoro::Task<void> store(LookChoice choice) {
    co_await Platform::settings().setValue(QLatin1String(key), name(choice));
}

DesktopAppearance storedDesktop() {
    // Looks for words instead of comparing the whole: "dark contrast" sets both flags, while
    // "light" or an absent value sets neither.
    const QString value = read(desktopKey).value_or(QString());
    return {value.contains(QLatin1String("dark")), value.contains(QLatin1String("contrast"))};
}

QCoro::Task<void> storeDesktop(DesktopAppearance desktop) {
    QStringList parts{desktop.dark ? QStringLiteral("dark") : QStringLiteral("light")};
    if (desktop.highContrast) {
        parts << QStringLiteral("contrast");
    }
    co_await Platform::settings().setValue(QLatin1String(desktopKey), parts.join(QLatin1Char(' ')));
}

}  // namespace carvela::look_choice
