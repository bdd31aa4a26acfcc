/*
 * Finds out whether the desktop prefers dark and passes that on to the window's title bar, with
 * one implementation for Windows and one for desktops reached over D-Bus and X11. Both lookups
 * give 1, 0 or -1, and on -1 the window is left as it is. The preference is looked up afresh on
 * each call, so calling again picks up a changed setting.
 */
#include "desktop_theme.h"

#ifdef _WIN32
#include <dwmapi.h>
#include <shellscalingapi.h>
#else
#include <xcb/xcb.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QWidget>
#endif

namespace carvela::host {

#ifdef _WIN32

namespace {
constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr DWORD kImmersiveDarkMode = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE
}  // namespace

int desktopPrefersDark() {
    DWORD light = 1;
    // Holds the buffer size on entry; the registry call overwrites it with the size of the data.
    DWORD size = sizeof(light);
    const LONG result = ::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue,
                                       RRF_RT_REG_DWORD, nullptr, &light, &size);
    // A missing value and one that is not a DWORD both end here as unknown.
    if (result != ERROR_SUCCESS) {
        return -1;
    }
    // The stored value speaks of light, so the sense is turned round: 0 gives 1, dark.
    return light == 0 ? 1 : 0;
}

void applyDarkTitleBarPreference(HWND window) {
    const int dark = desktopPrefersDark();
    if (dark < 0) {
        return;
    }
    // The attribute takes a four-byte BOOL, not a C++ bool. It is set for light as well, so a
    // title bar that was dark can change back.
    const BOOL enable = dark == 1;
    ::DwmSetWindowAttribute(window, kImmersiveDarkMode, &enable, sizeof(enable));
}

double dpiOfMonitor(HMONITOR monitor) {
    UINT x = 96;
    UINT y = 96;
    // 96 is the Windows DPI at 100 percent scaling, used when the monitor cannot be asked.
    if (FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) {
        return 96.0;
    }
    return static_cast<double>(x);
}

#else

int desktopPrefersDark() {
    // Only ask when a session bus is running; without one this would fail anyway.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return -1;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return -1;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Blocks the caller for at most 300 ms; a timeout comes back as an error message and so counts
    // as unknown.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 300);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return -1;
    }
    // The value arrives wrapped in one or two variants: 1 prefers dark.
    QVariant value = reply.arguments().constFirst();
    // A uint 1 inside two variants takes two rounds to reach; a bare value takes none.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    // In the portal's setting 0 means no preference and 2 prefers light; both give 0 here.
    return value.toUInt() == 1 ? 1 : 0;
}

void applyDarkTitleBarPreference(QWidget* window) {
    const int dark = desktopPrefersDark();
    // Only under xcb is winId() an X11 window that the calls below can use.
    if (dark < 0 || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // Window managers that draw GTK-style decorations read this hint.
    static const char kName[] = "_GTK_THEME_VARIANT";
    // Atom names are sent with a length, so the terminating null is left out. The 0 asks the
    // server to create the atom if it does not exist yet.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(kName) - 1, kName), nullptr);
    xcb_intern_atom_reply_t* utf8 = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, 11, "UTF8_STRING"), nullptr);
    if (atom && utf8) {
        const QByteArray variant = dark == 1 ? "dark" : "light";
        // Format 8 means the length counts bytes: 4 for dark, 5 for light.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(window->winId()), atom->atom, utf8->atom, 8,
                            static_cast<uint32_t>(variant.size()), variant.constData());
        // xcb buffers requests; without the flush the change could wait there unsent.
        xcb_flush(connection);
    }
    // xcb allocates the replies with malloc and leaves freeing to the caller; a null one does no
    // harm.
    free(atom);
    free(utf8);
}

#endif

}  // namespace carvela::host
