/*
 * Decides which look the application wears and keeps it in step with the desktop. Two
 * function-local statics hold the user's choice and the desktop as last seen; lookFor combines
 * them and applyTheme puts the result on the application. applyStoredLook fills both from the
 * settings, chooseLook changes the first, and DesktopLook the second. start() runs follow(), which
 * waits for the first frame, then reads the desktop and listens for changes; what it learns ends
 * in settle(), which applies, announces and stores it.
 */
#include "ui/kit/desktop_look.h"

#include "core/platform/first_frame.h"
#include "core/platform/task.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QPointer>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcDesktopLook, "carvela.ui.kit.look")

// The desktop as last seen, and the choice: the two halves of the look.
DesktopAppearance& desktopSeen() {
    // Read from the settings on the first call, then kept for the process. Callers assign through
    // the returned reference.
    static DesktopAppearance seen = look_choice::storedDesktop();
    return seen;
}

LookChoice& choiceMade() {
    static LookChoice choice = look_choice::stored();
    return choice;
}

void applyLook() {
    // Without a QApplication the cast gives null and nothing is applied; the statics still hold
    // the new values for later.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        applyTheme(*application, lookFor(choiceMade(), desktopSeen()));
    }
}

// A portal value comes wrapped in one variant (ReadOne) or two (Read).
QVariant unwrapped(QVariant value) {
    // Loops, so the depth of wrapping does not matter; a value that is not wrapped comes back as
    // it is.
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

#ifdef Q_OS_WIN
// The same value the host reads for the window's title bar.
std::optional<DesktopAppearance> windowsAppearance() {
    DesktopAppearance appearance;
    // RegGetValueW takes the buffer's size in bytes and, with RRF_RT_REG_DWORD, fails on a value
    // of another type. A missing value fails too, and the caller then keeps the appearance it had.
    DWORD light = 1;
    DWORD size = sizeof(light);
    const LONG result = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (result != ERROR_SUCCESS) {
        return std::nullopt;
    }
    appearance.dark = light == 0;
    HIGHCONTRASTW contrast{};
    // Windows needs the structure's size filled in before the call.
    contrast.cbSize = sizeof(contrast);
    if (::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) {
        appearance.highContrast = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    }
    return appearance;
}
#endif

}  // namespace

Look lookFor(LookChoice choice, DesktopAppearance desktop) {
    // Tested first, so it wins even over an explicit choice. Without it, Light on a dark desktop
    // gives Light, and System on a dark desktop gives Dark.
    if (desktop.highContrast) {
        return Look::HighContrast;
    }
    switch (choice) {
        case LookChoice::Light:
            return Look::Light;
        case LookChoice::Dark:
            return Look::Dark;
        case LookChoice::System:
            break;
    }
    return desktop.dark ? Look::Dark : Look::Light;
}

void applyStoredLook(QApplication& application) {
    choiceMade() = look_choice::stored();
    desktopSeen() = look_choice::storedDesktop();
    applyTheme(application, lookFor(choiceMade(), desktopSeen()));
}

QCoro::Task<void> chooseLook(LookChoice choice) {
    // QCoro runs a task at once up to its first suspension, so the new look is on before the call
    // returns and does not wait for the store.
    choiceMade() = choice;
    applyLook();
    co_await look_choice::store(choice);
}

// Starts from the appearance the first frame was drawn in, so a first answer that agrees with it
// changes nothing.
DesktopLook::DesktopLook(QObject* parent) : QObject(parent), m_appearance(desktopSeen()) {
    setObjectName(QStringLiteral("desktop-look"));
}

DesktopLook::DesktopLook(QDBusConnection bus, QObject* parent) : DesktopLook(parent) {
    // With a bus given, follow() uses it and looks neither at the environment nor for the session
    // bus.
    m_bus = std::move(bus);
}

void DesktopLook::start() {
    startTask(this, follow(), lcDesktopLook());
}

QCoro::Task<void> DesktopLook::follow() {
    // The object may be destroyed while the task waits for the first frame; no member may be
    // touched after the wait until this pointer is checked.
    QPointer<DesktopLook> self(this);
    co_await FirstFrame::wait();
    if (!self) {
        co_return;
    }
#ifdef Q_OS_WIN
    if (const auto appearance = windowsAppearance()) {
        settle(*appearance);
    }
    // The desktop tells every window of a change of theme.
    qApp->installEventFilter(this);
#else
    if (!m_bus) {
        // Checked before sessionBus() is called, so that no connection is tried when the session
        // names no bus.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            qCInfo(lcDesktopLook) << "no session bus: the look follows only the choice";
            co_return;
        }
        m_bus = QDBusConnection::sessionBus();
    }
    // Holds for a bus given to the constructor as well. The look then stays with the stored
    // desktop and the choice.
    if (!m_bus->isConnected()) {
        qCInfo(lcDesktopLook) << "no session bus: the look follows only the choice";
        co_return;
    }
    // Only the portal's own signal is heard: the match names it.
    m_bus->connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                   QStringLiteral("SettingChanged"), this,
                   SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Asked only after the signal is connected: a change between the two steps is then heard
    // rather than lost.
    readSetting(QStringLiteral("color-scheme"));
    readSetting(QStringLiteral("contrast"));
#endif
}

void DesktopLook::readSetting(const QString& key) {
    // ReadOne where the portal has it (version 2), else the older Read.
    const auto ask = [this, key](const QString& method) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface), method);
        message << QLatin1String(kNamespace) << key;
        // Gives up after 2000 ms. The watcher is a child of this object, so an answer that comes
        // after its destruction calls nothing.
        return new QDBusPendingCallWatcher(m_bus->asyncCall(message, 2000), this);
    };
    auto* watcher = ask(QStringLiteral("ReadOne"));
    // The lambda holds copies of key and ask because it runs after readSetting has returned. Each
    // finished watcher is deleted in its handler; otherwise it would live as long as this object.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key, ask](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                if (!reply.isError()) {
                    take(key, reply.value().variant());
                    return;
                }
                // Any error leads here, a timeout included, so a silent portal is given up after
                // about four seconds in all.
                auto* older = ask(QStringLiteral("Read"));
                connect(older, &QDBusPendingCallWatcher::finished, this,
                        [this, key](QDBusPendingCallWatcher* again) {
                            again->deleteLater();
                            const QDBusPendingReply<QDBusVariant> answer = *again;
                            if (answer.isError()) {
                                qCInfo(lcDesktopLook).noquote()
                                    << "the desktop does not say its" << key << "-"
                                    << answer.error().message();
                                // Neither method answered: this half of the appearance stays as
                                // last seen.
                                return;
                            }
                            take(key, answer.value().variant());
                        });
            });
}

// follow() connects this slot by its signature as a string, so a change of name or parameters here
// must be made there too; the compiler does not notice a mismatch.
void DesktopLook::onSettingChanged(const QString& space, const QString& key,
                                   const QDBusVariant& value) {
    if (space == QLatin1String(kNamespace)) {
        take(key, value.variant());
    }
}

void DesktopLook::take(const QString& key, const QVariant& value) {
    const QVariant plain = unwrapped(value);
    bool ok = false;
    const uint number = plain.toUInt(&ok);
    if (!ok) {
        qCInfo(lcDesktopLook).noquote() << "the desktop's" << key << "is not a number";
        return;
    }
    // A copy of the current state, because each key tells only one half: after color-scheme 1, a
    // contrast of 1 sets highContrast and leaves dark true.
    DesktopAppearance appearance = m_appearance;
    if (key == QLatin1String("color-scheme")) {
        appearance.dark = number == 1;  // 0 no preference, 1 dark, 2 light
    } else if (key == QLatin1String("contrast")) {
        appearance.highContrast = number == 1;  // 0 normal, 1 higher
    } else {
        return;
    }
    settle(appearance);
}

void DesktopLook::settle(DesktopAppearance appearance) {
    // Both copies are compared because applyStoredLook can replace the shared one without touching
    // the member.
    if (appearance == m_appearance && appearance == desktopSeen()) {
        return;
    }
    m_appearance = appearance;
    // Set before applyLook, which reads it, and before the signal, so that a receiver finds the
    // new look already applied.
    desktopSeen() = appearance;
    applyLook();
    emit changed(appearance);
    startTask(this, look_choice::storeDesktop(appearance), lcDesktopLook());
}

bool DesktopLook::eventFilter(QObject* watched, QEvent* event) {
#ifdef Q_OS_WIN
    // A filter on the application sees the events of its other objects too; only those sent to the
    // application itself count here. The event is not consumed.
    if (watched == qApp && event->type() == QEvent::ThemeChange) {
        if (const auto appearance = windowsAppearance()) {
            settle(*appearance);
        }
    }
#else
    Q_UNUSED(watched)
    Q_UNUSED(event)
#endif
    return false;
}

}  // namespace carvela
