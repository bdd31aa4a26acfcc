/*
 * Checks that the light, dark and high contrast looks are readable, that the stored choice and the
 * desktop's settings lead to the right one, and that widgets already open follow a switch.
 * Readability is computed from tables of Theme members, so one list of pairs serves all three
 * looks. Desktop settings reach DesktopLook in two ways: by calling its slot directly, and from a
 * fake portal over a peer-to-peer D-Bus connection. The drawing tests grab a widget or icon and
 * compare its pixels with the theme's colours. The applied look belongs to the whole application,
 * so the tests that switch it end by going back to Light.
 */
#include "core/platform/first_frame.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/desktop_look.h"
#include "ui/kit/icons.h"
#include "ui/kit/look_style.h"
#include "ui/kit/theme.h"
#include "ui/login/login_screen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusServer>
#include <QDBusVariant>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace tst_looks {

using namespace carvela;

namespace {

// The desktop's settings portal, as far as the look asks it: ReadOne of the
// appearance namespace, or, as older portals, only Read (a variant in a variant).
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // When false, ReadOne answers with an error, as a portal without that method would, and the
    // caller has to fall back to Read.
    bool readOne = true;
    // In the data rows below, 1 leads to the dark look and 2, without raised contrast, to the
    // light one.
    uint colourScheme = 1;
    uint contrast = 0;
    // One entry for each call received, refused ones included, in order of arrival.
    QStringList asked;

public slots:
    // The slots are exported under their C++ names, so these names are the D-Bus method names and
    // renaming one would break the call.
    QDBusVariant ReadOne(const QString& space, const QString& key) {
        asked << QStringLiteral("ReadOne ") + key;
        if (!readOne) {
            // Once an error reply is sent, the value returned below is not sent as an answer.
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("no ReadOne here"));
            return {};
        }
        return QDBusVariant(value(space, key));
    }
    QDBusVariant Read(const QString& space, const QString& key) {
        asked << QStringLiteral("Read ") + key;
        // Wraps the value twice, so the caller must unwrap one level more than it does for
        // ReadOne.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value(space, key))));
    }

private:
    QVariant value(const QString& space, const QString& key) const {
        // A string where a number is expected: a question in the wrong namespace gets an answer
        // that cannot pass for a setting.
        if (space != QLatin1String(DesktopLook::kNamespace)) {
            return QStringLiteral("unknown namespace");
        }
        return key == QLatin1String("contrast") ? contrast : colourScheme;
    }
};

// WCAG 2: relative luminance and the contrast ratio of two colours.
double luminance(const QColor& colour) {
    // Undoes the sRGB curve for a channel between 0 and 1: very dark values are scaled linearly,
    // the others follow the power curve.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour is always put on top, so the order of the arguments does not matter. The
    // result runs from 1 for equal colours to 21 for black on white, 1.05 / 0.05.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Holds pointers to Theme members rather than colours, so the same pair can be read from whichever
// theme is being tested. The name is what a failure message shows.
struct Pair {
    const char* what;
    QColor Theme::*front;
    QColor Theme::*back;
};

// Every text the screens draw, on every background it is drawn on.
const QList<Pair> textPairs{
    {"text on a card", &Theme::text, &Theme::surface},
    {"text on the page", &Theme::text, &Theme::page},
    {"text on an alternate row", &Theme::text, &Theme::alternateRow},
    {"text on a table heading", &Theme::text, &Theme::tableHeading},
    {"text of a selected row", &Theme::text, &Theme::selection},
    {"text under the pointer", &Theme::text, &Theme::hover},
    {"a card under the pointer", &Theme::primary, &Theme::subtle},
    {"text of the user's bubble", &Theme::text, &Theme::userBubble},
    {"text of a done box", &Theme::text, &Theme::success},
    {"text of a notice", &Theme::text, &Theme::notice},
    {"label on a card", &Theme::fieldLabel, &Theme::surface},
    {"label on the page", &Theme::fieldLabel, &Theme::page},
    {"primary on a card", &Theme::primary, &Theme::surface},
    {"primary on the page", &Theme::primary, &Theme::page},
    {"status chip", &Theme::primary, &Theme::tableHeading},
    {"statement heading", &Theme::primary, &Theme::tableHeadingStrong},
    {"primary under the pointer", &Theme::primary, &Theme::hover},
    {"teal text on a card", &Theme::secondary, &Theme::surface},
    {"teal text on the page", &Theme::secondary, &Theme::page},
    {"failure on a card", &Theme::error, &Theme::surface},
    {"failure on the page", &Theme::error, &Theme::page},
    {"link on a card", &Theme::link, &Theme::surface},
    {"link on the page", &Theme::link, &Theme::page},
    {"disabled text on a card", &Theme::disabledText, &Theme::surface},
    {"disabled text on the page", &Theme::disabledText, &Theme::page},
    {"muted text on a card", &Theme::muted, &Theme::surface},
    {"filled button", &Theme::onPrimary, &Theme::primary},
    {"filled button pressed", &Theme::onPrimary, &Theme::pressed},
    {"selected row (highlight)", &Theme::onPrimary, &Theme::secondary},
    {"confirm button", &Theme::onPrimary, &Theme::confirm},
    {"disabled filled button", &Theme::onDisabled, &Theme::disabledFill},
    {"side menu entry", &Theme::onMenu, &Theme::menu},
    {"side menu heading", &Theme::mutedLine, &Theme::menu},
    {"chosen side menu entry", &Theme::onMenu, &Theme::menuTeal},
    {"toast", &Theme::onToast, &Theme::toast},
};

// Lines that show where a control is: 3:1 (WCAG's non-text contrast).
const QList<Pair> outlinePairs{
    {"field outline on a card", &Theme::fieldBorder, &Theme::surface},
    {"field outline on the page", &Theme::fieldBorder, &Theme::page},
    {"focus ring on a card", &Theme::focus, &Theme::surface},
    {"focus ring on the page", &Theme::focus, &Theme::page},
    {"focus ring on the side menu", &Theme::focusOnDark, &Theme::menu},
    {"filled button on a card", &Theme::primary, &Theme::surface},
    {"chosen entry of the bottom bar", &Theme::secondary, &Theme::tint},
};

}  // namespace

class TestLooks : public QObject {
    Q_OBJECT
private slots:
    void everyPairIsReadable_data() {
        QTest::addColumn<int>("look");
        QTest::newRow("light") << int(Look::Light);
        QTest::newRow("dark") << int(Look::Dark);
        QTest::newRow("high contrast") << int(Look::HighContrast);
    }
    // Text 4.5:1 (7:1 in high contrast), outlines and large text 3:1.
    void everyPairIsReadable() {
        QFETCH(int, look);
        const Theme& theme = themeOf(Look(look));
        const double text = Look(look) == Look::HighContrast ? 7.0 : 4.5;
        // Failing pairs are collected and reported together, each with its ratio to two decimals,
        // so one run shows everything that has to change in a look.
        QStringList low;
        for (const Pair& pair : textPairs) {
            const double ratio = contrast(theme.*pair.front, theme.*pair.back);
            if (ratio < text) {
                low << QStringLiteral("%1 %2").arg(QLatin1String(pair.what)).arg(ratio, 0, 'f', 2);
            }
        }
        // Outlines are held to 3:1 in high contrast as well; only the text limit rises there.
        for (const Pair& pair : outlinePairs) {
            const double ratio = contrast(theme.*pair.front, theme.*pair.back);
            if (ratio < 3.0) {
                low << QStringLiteral("%1 %2").arg(QLatin1String(pair.what)).arg(ratio, 0, 'f', 2);
            }
        }
        // The legend's text is drawn beside each slice's square, on a card.
        for (const QColor& slice : theme.slices) {
            const double ratio = contrast(slice, theme.surface);
            if (ratio < 3.0) {
                low << QStringLiteral("chart slice %1 %2").arg(slice.name()).arg(ratio, 0, 'f', 2);
            }
        }
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral("; "))));
        // The palette the style draws with says the same as the theme.
        QCOMPARE(theme.palette.color(QPalette::Text), theme.text);
        // The disabled group is set apart in the palette, so it is compared separately from the
        // normal text colour.
        QCOMPARE(theme.palette.color(QPalette::Disabled, QPalette::Text), theme.disabledText);
        QCOMPARE(theme.palette.color(QPalette::HighlightedText), theme.onPrimary);
        QCOMPARE(theme.palette.color(QPalette::Link), theme.link);
    }

    void theChoiceAndTheDesktopGiveTheLook_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<int>("look");
        // The desktop's colours decide only when the choice is System. Raised contrast wins over
        // an explicit choice of light or dark, as the last two rows show.
        QTest::newRow("system, light desktop")
            << int(LookChoice::System) << false << false << int(Look::Light);
        QTest::newRow("system, dark desktop")
            << int(LookChoice::System) << true << false << int(Look::Dark);
        QTest::newRow("light on a dark desktop")
            << int(LookChoice::Light) << true << false << int(Look::Light);
        QTest::newRow("dark on a light desktop")
            << int(LookChoice::Dark) << false << false << int(Look::Dark);
        QTest::newRow("high contrast over light")
            << int(LookChoice::Light) << false << true << int(Look::HighContrast);
        QTest::newRow("high contrast over dark")
            << int(LookChoice::Dark) << true << true << int(Look::HighContrast);
    }
    void theChoiceAndTheDesktopGiveTheLook() {
        QFETCH(int, choice);
        QFETCH(bool, dark);
        QFETCH(bool, contrast);
        QFETCH(int, look);
        // The desktop's state is given as dark first and contrast second; both are bools, so
        // swapping them would still compile.
        QCOMPARE(int(lookFor(LookChoice(choice), {dark, contrast})), look);
    }

    // The portal's change signal switches the look in place and is kept for
    // the next start; settings of other namespaces and odd values change nothing.
    void theDesktopsChangesAreFollowed() {
        auto fake = test::FakePlatform::install();
        applyStoredLook(*qApp);
        QCOMPARE(currentLook(), Look::Light);
        // The changes are fed in by calling the slot, so this object needs no working bus; the
        // connection is merely looked up by a name.
        DesktopLook desktop(QDBusConnection(QStringLiteral("no bus")));
        QSignalSpy changed(&desktop, &DesktopLook::changed);
        const QString appearance = QLatin1String(DesktopLook::kNamespace);

        // The key and the value are good but the namespace is another one. The call after it has
        // the right namespace but a string where a number is expected. Neither may emit changed or
        // touch the look.
        desktop.onSettingChanged(QStringLiteral("org.gnome.desktop.interface"),
                                 QStringLiteral("color-scheme"), QDBusVariant(1u));
        desktop.onSettingChanged(appearance, QStringLiteral("color-scheme"),
                                 QDBusVariant(QStringLiteral("dark")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(currentLook(), Look::Light);

        desktop.onSettingChanged(appearance, QStringLiteral("color-scheme"), QDBusVariant(1u));
        QCOMPARE(currentLook(), Look::Dark);
        // Retried because the stored value may be written a little after the look has already
        // switched.
        QTRY_COMPARE(fake.settings->values.value("lookDesktop").toString(), QStringLiteral("dark"));
        // The value arrives as a variant inside a variant here and must still be read as 1.
        desktop.onSettingChanged(appearance, QStringLiteral("contrast"),
                                 QDBusVariant(QVariant::fromValue(QDBusVariant(1u))));
        QCOMPARE(currentLook(), Look::HighContrast);
        // Turning contrast off goes back to what the colour scheme says, which is still dark; the
        // following call makes it light. With the two accepted changes before, that makes the four
        // signals counted below.
        desktop.onSettingChanged(appearance, QStringLiteral("contrast"), QDBusVariant(0u));
        desktop.onSettingChanged(appearance, QStringLiteral("color-scheme"), QDBusVariant(2u));
        QCOMPARE(currentLook(), Look::Light);
        QCOMPARE(changed.count(), 4);

        // The next start draws in the desktop's look as last seen, and a
        // choice of light or dark holds over it.
        desktop.onSettingChanged(appearance, QStringLiteral("color-scheme"), QDBusVariant(1u));
        QTRY_COMPARE(fake.settings->values.value("lookDesktop").toString(), QStringLiteral("dark"));
        // Puts the application in Light without going through the desktop's change, so that Dark
        // after applyStoredLook() can only come from the stored "lookDesktop".
        applyTheme(*qApp, Look::Light);
        applyStoredLook(*qApp);
        QCOMPARE(currentLook(), Look::Dark);
        // "look" holds the user's own choice. "lookDesktop" still says dark at this point, and the
        // choice wins.
        fake.settings->values.insert("look", "light");
        applyStoredLook(*qApp);
        QCOMPARE(currentLook(), Look::Light);
    }

    void thePortalIsAsked_data() {
        QTest::addColumn<bool>("readOne");
        QTest::addColumn<uint>("scheme");
        QTest::addColumn<uint>("contrast");
        QTest::addColumn<int>("look");
        QTest::newRow("dark") << true << 1u << 0u << int(Look::Dark);
        // The colour scheme here is 2, which alone would give Light, so it is the contrast answer
        // that decides this row.
        QTest::newRow("high contrast") << true << 2u << 1u << int(Look::HighContrast);
        QTest::newRow("dark, older portal") << false << 1u << 0u << int(Look::Dark);
    }
    // Over a real D-Bus connection, once the first frame is drawn: the
    // portal's answers in both of its forms.
    void thePortalIsAsked() {
        QFETCH(bool, readOne);
        QFETCH(uint, scheme);
        QFETCH(uint, contrast);
        QFETCH(int, look);
        const auto fake = test::FakePlatform::install();
        Q_UNUSED(fake)
        applyStoredLook(*qApp);
        QDBusServer server(QStringLiteral("unix:tmpdir=/tmp"));
        QVERIFY(server.isConnected());
        FakePortal portal;
        portal.readOne = readOne;
        portal.colourScheme = scheme;
        portal.contrast = contrast;
        // The portal is registered on each connection that comes in, under the path DesktopLook
        // asks. The signal is handled as the event loop turns, which the waits below allow.
        connect(&server, &QDBusServer::newConnection, &portal, [&portal](QDBusConnection peer) {
            peer.registerObject(QLatin1String(DesktopLook::kPath), &portal,
                                QDBusConnection::ExportAllSlots);
        });
        // Each data row gets its own connection name, such as "look-portal-dark", because Qt keeps
        // connections by name and would hand back an existing one.
        const QString name = QStringLiteral("look-portal-%1").arg(QTest::currentDataTag());
        {
            // The inner block ends the life of the DesktopLook before its connection is closed by
            // name below.
            DesktopLook desktop(QDBusConnection::connectToPeer(server.address(), name));
            // Must come before start(): it announces a first frame still to be drawn, and the
            // questions wait for drawn(). The short wait in between gives an early question time
            // to show up.
            FirstFrame::expect();
            desktop.start();
            QTest::qWait(50);
            QVERIFY2(portal.asked.isEmpty(), "the portal was asked before the first frame");
            FirstFrame::drawn();
            QTRY_COMPARE(int(currentLook()), look);
            // Two settings are asked for. A current portal answers both at once, giving 2 entries;
            // an older one refuses ReadOne for each and is asked again with Read, giving 4.
            QTRY_COMPARE(portal.asked.size(), readOne ? 2 : 4);
        }
        QDBusConnection::disconnectFromPeer(name);
        applyTheme(*qApp, Look::Light);
    }

    // A form that can no longer change shows its values as values: a
    // read-only field as text over a line, a disabled button as its caption.
    void lockedValuesReadAsValues() {
        applyTheme(*qApp, Look::Light);
        QWidget form;
        // Set on the form alone, while the field and the button are its children, so the style has
        // to find the property from a widget inside it.
        form.setProperty(LookStyle::kReadOnly, QStringLiteral("plain"));
        paintFill(&form, "surface");
        auto* column = new QVBoxLayout(&form);
        auto* field = new QLineEdit(QStringLiteral("Armazém Central"), &form);
        field->setReadOnly(true);
        auto* date =
            new QPushButton(lineIcon(LineIcon::Calendar), QStringLiteral("2027-01-06"), &form);
        date->setEnabled(false);
        column->addWidget(field);
        column->addWidget(date);
        form.resize(320, 140);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Widget coordinates are used below as pixel positions in this image, which holds when the
        // device pixel ratio is 1.
        const QImage shown = form.grab().toImage();
        const Theme& theme = transportTheme();
        // No outline round either: their top edge is the form's own colour.
        for (QWidget* value : {static_cast<QWidget*>(field), static_cast<QWidget*>(date)}) {
            const QRect at = value->geometry();
            QCOMPARE(shown.pixelColor(at.center().x(), at.top()), theme.surface);
        }
        // The line under the value is the bottom pixel row of the field itself, in the divider
        // colour.
        QCOMPARE(shown.pixelColor(field->geometry().center().x(), field->geometry().bottom()),
                 theme.divider);
        QCOMPARE(field->palette().color(QPalette::Text), theme.text);
        // The caption starts at the left, in the text colour.
        const QRect caption = date->geometry().adjusted(0, 0, -date->width() / 2, 0);
        bool ink = false;
        for (int y = caption.top(); y <= caption.bottom() && !ink; ++y) {
            // Starts 24 pixels in, so ink nearer the left edge, such as an icon drawn there, is
            // not taken for the caption. A pixel has to match the text colour exactly; the blended
            // edges of letters do not count.
            for (int x = caption.left() + 24; x <= caption.right() && !ink; ++x) {
                ink = shown.pixelColor(x, y) == theme.text;
            }
        }
        QVERIFY2(ink, "the date does not read at the start of its line");
    }

    // An icon made in one look is drawn in the same colour name of the next.
    // The calendar's weekend is written in the look's red, which the pairs
    // above prove readable, not in Qt's own.
    void theCalendarsWeekendFollowsTheLook() {
        // One calendar lives through all three looks, so the second and third rounds check that an
        // existing widget is recoloured, not just a new one.
        QCalendarWidget calendar;
        for (const Look look : {Look::Light, Look::Dark, Look::HighContrast}) {
            applyTheme(*qApp, look);
            calendar.show();
            QCOMPARE(calendar.weekdayTextFormat(Qt::Sunday).foreground().color(),
                     themeOf(look).error);
            QCOMPARE(calendar.weekdayTextFormat(Qt::Saturday).foreground().color(),
                     themeOf(look).error);
        }
        applyTheme(*qApp, Look::Light);
    }

    void iconsFollowTheLook() {
        applyTheme(*qApp, Look::Light);
        // The icon is made once, with the light look's secondary colour, and never made again.
        // After the switch it has to come out in the dark look's secondary colour.
        const QIcon icon = lineIcon(LineIcon::Stop, transportTheme().secondary);
        // Renders the icon afresh at each call and returns its most frequent opaque colour.
        // Half-transparent edge pixels are left out, since their colour is blended.
        const auto inked = [&icon] {
            const QImage image = icon.pixmap(48, 48).toImage();
            QHash<QRgb, int> counts;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) == 255) {
                        ++counts[image.pixel(x, y) | 0xFF000000];
                    }
                }
            }
            // Zero stands for "none yet". It cannot clash with a counted colour, because those all
            // have full alpha and so are never 0.
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (!most || it.value() > counts.value(most)) {
                    most = it.key();
                }
            }
            return QColor::fromRgb(most);
        };
        QCOMPARE(inked(), themeOf(Look::Light).secondary);
        applyTheme(*qApp, Look::Dark);
        QCOMPARE(inked(), themeOf(Look::Dark).secondary);
        applyTheme(*qApp, Look::Light);
    }

    // A switch of look paints the open screen again in place: what was typed,
    // where the cursor is and the keyboard's place all stay.
    void aSwitchKeepsWhatWasTyped() {
        const auto fake = test::FakePlatform::install();
        Q_UNUSED(fake)
        applyTheme(*qApp, Look::Light);
        LoginArgs args;
        args.onLogin = [](const Session&) {};
        args.onStartTest = [] {};
        args.onLanguage = [](const QString&) {};
        LoginScreen screen(args);
        screen.resize(480, 760);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* user = screen.findChild<QLineEdit*>(QStringLiteral("login-user"));
        QVERIFY(user);
        user->setFocus();
        // Removes whatever the field may start with, so the text and cursor position checked below
        // depend only on the keys typed here.
        user->clear();
        QTest::keyClicks(user, QStringLiteral("ana.silva@cliente"));
        QTest::keyClick(user, Qt::Key_Left);
        // A point near the bottom left corner, where the screen shows its bare page colour.
        const QColor before = screen.grab().toImage().pixelColor(5, screen.height() - 5);
        QCOMPARE(before, themeOf(Look::Light).page);

        applyTheme(*qApp, Look::Dark);
        QCOMPARE(user->text(), QStringLiteral("ana.silva@cliente"));
        // The typed name has 17 characters and the Left key moved the cursor back by one, to 16.
        QCOMPARE(user->cursorPosition(), 16);
        QVERIFY(user->hasFocus());
        QCOMPARE(screen.grab().toImage().pixelColor(5, screen.height() - 5),
                 themeOf(Look::Dark).page);
        QCOMPARE(user->palette().color(QPalette::Text), themeOf(Look::Dark).text);
        // Typing again proves that the cursor really works after the switch: the x lands before
        // the final "e" instead of at the end.
        QTest::keyClicks(user, QStringLiteral("x"));
        QCOMPARE(user->text(), QStringLiteral("ana.silva@clientxe"));

        applyTheme(*qApp, Look::Light);
        QCOMPARE(screen.grab().toImage().pixelColor(5, screen.height() - 5),
                 themeOf(Look::Light).page);
    }
};

CARVELA_TEST_MAIN(TestLooks)
}  // namespace tst_looks
#include "tst_looks.moc"
