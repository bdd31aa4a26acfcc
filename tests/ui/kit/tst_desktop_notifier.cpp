/*
 * Runs the notifier against a message bus started just for these tests, with a small notification
 * service on it that records what it is asked to show. A notice travels from show() over the bus
 * to Notify, and a click travels back as an ActionInvoked signal that ends in the activation
 * handler. The service, the notifier and the impostor each use a connection of their own, so the
 * bus sees them as separate programs. initTestCase must have read the bus address before connect()
 * is used, and cleanupTestCase closes the named connections before stopping the bus.
 */
#include "support/test_main.h"
#include "ui/kit/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace tst_desktop_notifier {

using namespace carvela;

namespace {

// The desktop's notification service, as far as the notifier uses it.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Keeps the arguments a test may look at; the other arguments of Notify are dropped.
    struct Call {
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;
    // A test adds to this list before the notifier is made, to play a service with more abilities.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};

public slots:
    // The slots are exported under their C++ names, and their argument types form the D-Bus
    // signature, so changing either breaks the calls that reach them.
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        calls.append({summary, body, actions, hints});
        // The size is read after the append, so the first notice gets id 101 and the second 102.
        // The click signals in the test rely on these numbers.
        return uint(100 + calls.size());
    }
};

// Built as a plain message rather than emitted by the service object, so that it can be sent from
// any connection, the impostor's included.
QDBusMessage actionInvoked(uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    signal << id << action;
    return signal;
}

}  // namespace

// The notifier against a private session bus of its own.
class TestDesktopNotifier : public QObject {
    Q_OBJECT
private:
    QProcess m_daemon;
    QString m_address;
    int m_connections = 0;

    // Names run bus-1, bus-2 and so on. A name already in use would give back the existing
    // connection, and two parties would then be one client on the bus.
    QDBusConnection connect() {
        return QDBusConnection::connectToBus(m_address,
                                             QStringLiteral("bus-%1").arg(++m_connections));
    }

private slots:
    void initTestCase() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        // Without forking the daemon stays a child of this process, so terminate() reaches it. Its
        // address is printed on descriptor 1, the standard output read below.
        m_daemon.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QVERIFY(m_daemon.waitForStarted());
        // A started process has not necessarily printed its address yet, so a whole line is waited
        // for.
        QTRY_VERIFY(m_daemon.canReadLine());
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }
    void cleanupTestCase() {
        for (int i = 1; i <= m_connections; ++i) {
            QDBusConnection::disconnectFromBus(QStringLiteral("bus-%1").arg(i));
        }
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    // A notice reaches the service with its texts (the body escaped for a
    // service that reads markup) and a click on it hands back its target;
    // a click that another program claims to send is not heard.
    void aNoticeIsShownAndItsClickComesBack_data() {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain service") << false << "<b>Lisboa</b> & Porto";
        QTest::newRow("markup service") << true << "&lt;b&gt;Lisboa&lt;/b&gt; &amp; Porto";
    }
    void aNoticeIsShownAndItsClickComesBack() {
        QFETCH(bool, markup);
        QFETCH(QString, body);
        QDBusConnection serverBus = connect();
        NotificationServer server;
        if (markup) {
            server.capabilities << QStringLiteral("body-markup");
        }
        // The object is registered before the name is claimed, so a caller that finds the name
        // also finds the object.
        QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots));
        QVERIFY(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        DesktopNotifier notifier(connect());
        QStringList clicked;
        notifier.setActivationHandler([&clicked](const QString& target) { clicked << target; });
        int fallbacks = 0;
        // Counts the call and returns true, since the count is at least 1 by then.
        notifier.setFallback([&fallbacks](const DesktopNotice&) { return ++fallbacks > 0; });
        notifier.show({QStringLiteral("Transporte #4120: Em curso"),
                       QStringLiteral("<b>Lisboa</b> & Porto"), QStringLiteral("transport:4120")});
        notifier.show(
            {QStringLiteral("Pedido #77 validado"), QString(), QStringLiteral("request:77")});
        QTRY_COMPARE(server.calls.size(), 2);
        QCOMPARE(server.calls[0].summary, QStringLiteral("Transporte #4120: Em curso"));
        QCOMPARE(server.calls[0].body, body);
        // Actions come as pairs of key and label, so the first entry is a key; "default" is the
        // one sent when the notice itself is clicked.
        QCOMPARE(server.calls[0].actions.value(0), QStringLiteral("default"));
        QCOMPARE(fallbacks, 0);

        // Another program on the bus cannot click our notices.
        QDBusConnection impostor = connect();
        // The id and the action fit the first notice and only the sender is wrong. Were it heard,
        // transport:4120 would stand in the list before request:77 and the comparison below would
        // fail.
        QVERIFY(impostor.send(actionInvoked(101, QStringLiteral("default"))));
        // The bus answers a call only after it has routed what came before it.
        impostor.interface()->serviceOwner(QStringLiteral("org.freedesktop.Notifications"));
        // Signals from one connection arrive in the order sent, so once the last of these three
        // has been heard, the two before it have been passed over.
        QVERIFY(serverBus.send(actionInvoked(999, QStringLiteral("default"))));  // not ours
        QVERIFY(serverBus.send(actionInvoked(102, QStringLiteral("other"))));    // not the click
        QVERIFY(serverBus.send(actionInvoked(102, QStringLiteral("default"))));
        QTRY_COMPARE(clicked, QStringList{QStringLiteral("request:77")});

        // The next data row claims this name again, and the fallback test needs it to have no
        // owner.
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    // Without the service, or without a bus, the notice goes to the fallback.
    void withoutTheServiceTheFallbackShowsIt() {
        QList<DesktopNotice> fallen;
        auto fallback = [&fallen](const DesktopNotice& notice) {
            fallen << notice;
            return true;
        };
        DesktopNotifier noService(connect());
        noService.setFallback(fallback);
        noService.show({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("agenda")});
        // The failure comes back over the bus, so the event loop has to turn before the fallback
        // is called.
        QTRY_COMPARE(fallen.size(), 1);
        QCOMPARE(fallen[0].target, QStringLiteral("agenda"));

        // A connection looked up under a name never opened is a disconnected one.
        DesktopNotifier noBus(QDBusConnection(QStringLiteral("not-connected")));
        noBus.setFallback(fallback);
        noBus.show({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("agenda")});
        // Compared without waiting: with no bus, the fallback has to have run before show()
        // returns.
        QCOMPARE(fallen.size(), 2);
    }
};

CARVELA_TEST_MAIN(TestDesktopNotifier)
}  // namespace tst_desktop_notifier
#include "tst_desktop_notifier.moc"
