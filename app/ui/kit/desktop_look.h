#pragma once

#include "core/settings/look_choice.h"
#include "ui/kit/theme.h"

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QApplication;
class QDBusVariant;

namespace carvela {

// The look that the user's choice and the desktop's appearance give: high
// contrast whenever the desktop asks for it, else the choice, and for
// "follow the system" the desktop's light or dark.
Look lookFor(LookChoice choice, DesktopAppearance desktop);

// Puts the look of the stored choice and the desktop as last seen on the
// application: what a start draws its first frame in.
void applyStoredLook(QApplication& application);

// The user's choice in Settings: applied in place at once, then stored.
QCoro::Task<void> chooseLook(LookChoice choice);

// Follows the desktop's appearance: on Linux the freedesktop settings portal
// (its colour scheme and contrast, and the signal it sends on a change), on
// Windows the value the desktop keeps for apps and its high-contrast flag.
// Nothing is asked before the first frame; each change is applied in place
// and kept for the next start.
class DesktopLook : public QObject {
    Q_OBJECT
public:
    static constexpr char kService[] = "org.freedesktop.portal.Desktop";
    static constexpr char kPath[] = "/org/freedesktop/portal/desktop";
    static constexpr char kInterface[] = "org.freedesktop.portal.Settings";
    static constexpr char kNamespace[] = "org.freedesktop.appearance";

    // The session bus, connected once the first frame is drawn.
    explicit DesktopLook(QObject* parent = nullptr);
    explicit DesktopLook(QDBusConnection bus, QObject* parent = nullptr);

    void start();
    DesktopAppearance appearance() const { return m_appearance; }

signals:
    void changed(carvela::DesktopAppearance appearance);

public slots:
    // The portal's change signal.
    void onSettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> follow();
    void readSetting(const QString& key);
    void take(const QString& key, const QVariant& value);
    void settle(DesktopAppearance appearance);

    std::optional<QDBusConnection> m_bus;
    DesktopAppearance m_appearance;
};

}  // namespace carvela
