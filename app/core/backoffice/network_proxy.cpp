/*
 * Decides which proxy a request goes through, and finds, remembers and drops the logins that
 * proxies ask for. The choice sits behind a lock, where the factory given to Qt reads it at each
 * query. A failed reply becomes a ProxyFailure in proxyFailureOf; obtain then looks for a login in
 * memory, in the secret store and at the prompt, and the request sent again gets it through answer
 * or, for plain http, authorizationFor. When answer sees a login refused, it drops it and raises a
 * counter, by which noteSent and refusedAhead recognise the requests that were under way.
 */
#include "core/backoffice/network_proxy.h"

#include "core/platform/platform.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QScopeGuard>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcProxy, "carvela.core.backoffice.proxy", QtInfoMsg)  // debug on demand

// Qt asks the factory from its own threads too: the choice is read under a lock.
QMutex g_choiceLock;
// Empty until installFactory first runs; after that it is replaced but never emptied again.
std::optional<ProxySettings> g_choice;

class AppProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        ProxySettings choice;
        {
            QMutexLocker lock(&g_choiceLock);
            // Copied, so that the lock is not held while the system's proxy settings are queried
            // below.
            choice = g_choice.value_or(ProxySettings());
        }
        switch (choice.mode) {
            case ProxySettings::Mode::None:
                return {QNetworkProxy(QNetworkProxy::NoProxy)};
            case ProxySettings::Mode::Manual:
                return {QNetworkProxy(QNetworkProxy::HttpProxy, choice.host.trimmed(),
                                      quint16(choice.port))};
            case ProxySettings::Mode::System:
                break;
        }
        return systemProxyForQuery(query);
    }
};

// Installed once, on the first request or the first choice made.
void installFactory(std::optional<ProxySettings> choice) {
    static bool installed = false;
    {
        QMutexLocker lock(&g_choiceLock);
        // A choice passed in replaces the present one. Without one, the stored settings are loaded
        // only if nothing is set yet, so a mere lookup never undoes what applyProxySettings chose.
        if (choice) {
            g_choice = std::move(choice);
        } else if (!g_choice) {
            // Reading the stored settings happens outside the lock, so a proxy query from one of
            // Qt's threads need not wait for it.
            lock.unlock();
            ProxySettings stored = ProxySettings::stored();
            lock.relock();
            g_choice = std::move(stored);
        }
    }
    // The factory goes in after the choice is set, so its first query does not fall back to
    // default settings. Qt takes ownership of it.
    if (!installed) {
        installed = true;
        QNetworkProxyFactory::setApplicationProxyFactory(new AppProxyFactory);
    }
}

// Qt tells a tunnel that the proxy answered with an error status (502, 504:
// the proxy is there, the peer behind it is not) from a proxy that is down
// only by its message, in the toolkit's language: compared in that language.
QString tunnelRefusal() {
    return QCoreApplication::translate("QHttpSocketEngine", "Error communicating with HTTP proxy");
}

// The key of the sets and logins in ProxyLogins: host proxy.example with port 3128 gives
// "proxy.example:3128". knownUser compares it with ProxySettings::name(), so the two forms must
// stay the same.
QString nameOf(const QNetworkProxy& proxy) {
    return QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
}

}  // namespace

void applyProxySettings(const ProxySettings& settings) {
    installFactory(settings);
    // Another proxy may ask for another login; a decline no longer holds.
    ProxyLogins::instance().allowAsking();
}

ProxySettings appliedProxySettings() {
    installFactory(std::nullopt);
    QMutexLocker lock(&g_choiceLock);
    // installFactory has just made sure that there is a value to dereference.
    return *g_choice;
}

QNetworkProxy proxyFor(const QUrl& url) {
    installFactory(std::nullopt);
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    // Only the first proxy of the list counts; an empty list means a direct connection.
    return proxies.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
}

void answerProxyLogins(QNetworkAccessManager* manager) {
    installFactory(std::nullopt);
    // The mark keeps a manager from being connected twice. With two connections, answer would run
    // twice for one question, and the second run would find the login the first had just filled in
    // and take it for refused.
    if (manager->property("carvelaProxyLogins").toBool()) {
        return;
    }
    manager->setProperty("carvelaProxyLogins", true);
    QObject::connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, manager,
                     [](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                         ProxyLogins::instance().answer(proxy, authenticator);
                     });
}

std::optional<ProxyFailure> proxyFailureOf(const QNetworkReply* reply, Outcome outcome) {
    using Problem = ProxyFailure::Problem;
    const auto error = reply->error();
    const int code = int(error);
    // Checked before the switch, because such a reply carries ContentReSendError, which the switch
    // leaves to its default as no proxy failure.
    if (ProxyLogins::instance().refusedAhead(reply)) {
        return ProxyFailure(Problem::Login,
                            QStringLiteral("The proxy refused the login sent with the request."),
                            code);
    }
    std::optional<Problem> problem;
    switch (error) {
        case QNetworkReply::ProxyConnectionRefusedError:
            problem = Problem::Refused;
            break;
        case QNetworkReply::ProxyAuthenticationRequiredError:
            problem = Problem::Login;
            break;
        case QNetworkReply::UnknownProxyError:
            problem = Problem::BadGateway;
            break;
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            problem = Problem::Unreachable;
            break;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::UnknownNetworkError:
            // On a direct connection these errors concern the peer and are not reported here.
            // Through a proxy, a refused connection gives Refused, an unknown network error with
            // the tunnel's message gives BadGateway, and an unknown host name gives Unreachable.
            if (proxyFor(reply->request().url()).type() == QNetworkProxy::NoProxy) {
                break;
            }
            if (error == QNetworkReply::ConnectionRefusedError) {
                problem = Problem::Refused;
            } else if (reply->errorString() == tunnelRefusal()) {
                problem = Problem::BadGateway;
            } else {
                problem = Problem::Unreachable;
            }
            break;
        default:
            break;
    }
    if (!problem) {
        return std::nullopt;
    }
    // A proxy that refused, wanted a login or could not reach the peer
    // forwarded nothing, even when the body had gone to it.
    if (*problem != Problem::Unreachable) {
        outcome = Outcome::Known;
    }
    return ProxyFailure(*problem, reply->errorString(), code, outcome);
}

ProxyLogins& ProxyLogins::instance() {
    static ProxyLogins* logins = new ProxyLogins;  // for the whole process
    return *logins;
}

QString ProxyLogins::secretKey(const QString& proxy, const QString& user) {
    return QStringLiteral("carvela.proxy/%1/%2").arg(proxy, user);
}

QString ProxyLogins::userKey(const QString& proxy) {
    return QStringLiteral("proxyLogin/%1").arg(proxy);
}

// Clears the session's memory only; kept passwords and remembered users stay stored. m_asking is
// left to the obtain calls under way, which remove their own entries, and m_refusals must not
// fall, since replies already sent hold an earlier count to compare with.
void ProxyLogins::forget() {
    m_logins.clear();
    m_sentAhead.clear();
    m_declined.clear();
    m_storeTried.clear();
    m_refused.clear();
}

// The user last given at the prompt wins over the one in the proxy settings. If reading it fails,
// the settings still get their turn; an empty result makes obtain skip the secret store.
QString ProxyLogins::knownUser(const QString& proxy) const {
    try {
        if (auto last = Platform::settings().value(userKey(proxy))) {
            if (!last->toString().isEmpty()) {
                return last->toString();
            }
        }
    } catch (const std::exception& e) {
        qCWarning(lcProxy).noquote() << "the proxy's user could not be read:" << e.what();
    }
    const ProxySettings settings = appliedProxySettings();
    // The configured user belongs to the configured proxy, so it is not offered to one of another
    // name.
    if (settings.mode == ProxySettings::Mode::Manual && settings.name() == proxy) {
        return settings.user.trimmed();
    }
    return {};
}

QByteArray ProxyLogins::authorizationFor(const QUrl& url) const {
    // An https request passes through the proxy in a tunnel, where a header set on it would reach
    // the peer instead of the proxy. Testing for an empty table first also spares the proxy lookup
    // when no login is known.
    if (m_logins.isEmpty() || url.scheme() != QLatin1String("http")) {
        return {};
    }
    const QNetworkProxy proxy = proxyFor(url);
    if (proxy.type() != QNetworkProxy::HttpProxy) {
        return {};
    }
    const QString name = nameOf(proxy);
    const auto it = m_logins.constFind(name);
    if (it == m_logins.constEnd()) {
        return {};
    }
    // Remembers that the login went out unasked, so that answer takes the next question from this
    // proxy as a refusal.
    m_sentAhead.insert(name);
    return "Basic " + (it->user + QLatin1Char(':') + it->password).toUtf8().toBase64();
}

void ProxyLogins::noteSent(QNetworkReply* reply) const {
    reply->setProperty("carvelaProxyRefusals", m_refusals);
}

// Compares the count at sending with the present one: a reply noted at 2 counts as refused once
// answer has raised it to 3. A reply that noteSent never marked has no valid count and is never
// claimed.
bool ProxyLogins::refusedAhead(const QNetworkReply* reply) const {
    const QVariant before = reply->property("carvelaProxyRefusals");
    return reply->error() == QNetworkReply::ContentReSendError &&
           reply->request().hasRawHeader("Proxy-Authorization") && before.isValid() &&
           m_refusals > before.toInt();
}

void ProxyLogins::answer(const QNetworkProxy& proxy, QAuthenticator* authenticator) {
    const QString name = nameOf(proxy);
    const auto it = m_logins.constFind(name);
    if (it == m_logins.constEnd()) {
        qCDebug(lcProxy).noquote() << "the proxy" << name << "asks for a login not known yet";
        // The authenticator stays unfilled, so the request fails with a login problem and its
        // sender can call obtain.
        return;
    }
    // Qt asks again with the login it has just sent when the proxy refused
    // it; a proxy that asks although the login went with the request
    // (authorizationFor) refused it too.
    if (m_sentAhead.remove(name) ||
        (authenticator->user() == it->user && authenticator->password() == it->password)) {
        qCInfo(lcProxy).noquote() << "the proxy" << name << "refused the login of" << it->user;
        // Without this entry the next obtain looks for another login instead of returning the
        // refused one. m_refused lets the prompt say why it asks again, and the raised count
        // reaches replies already sent.
        m_logins.remove(name);
        m_refused.insert(name);
        ++m_refusals;
        *authenticator = QAuthenticator();
        return;
    }
    authenticator->setUser(it->user);
    authenticator->setPassword(it->password);
}

// A store that fails is treated like one without a password: obtain goes on to the prompt.
QCoro::Task<std::optional<ProxyLogins::Login>> ProxyLogins::fromSecretStore(QString proxy,
                                                                            QString user) {
    try {
        auto reading = Platform::secretStore().read(secretKey(proxy, user));
        const std::optional<QString> password = co_await std::move(reading);
        if (password) {
            co_return Login{user, *password};
        }
    } catch (const std::exception& e) {
        qCWarning(lcProxy).noquote() << "the proxy's password could not be read:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<bool> ProxyLogins::keep(QString proxy, ProxyLogin login) {
    // Best effort: a keyring that refuses must not undo the login just given.
    // Without the user in the settings a kept password is never found again,
    // so a failure there loses it too.
    try {
        auto remembering = Platform::settings().setValue(userKey(proxy), login.user);
        co_await std::move(remembering);
        if (login.keep) {
            auto writing =
                Platform::secretStore().write(secretKey(proxy, login.user), login.password);
            co_await std::move(writing);
        } else {
            // Not to be kept: a password kept before goes too.
            auto removing = Platform::secretStore().remove(secretKey(proxy, login.user));
            co_await std::move(removing);
        }
    } catch (const std::exception& e) {
        qCWarning(lcProxy).noquote() << "the proxy's login could not be kept:" << e.what();
        // Gives false only if the user wanted the password kept. With keep unset, a failed step
        // still gives true, as there is no unkept password to report.
        co_return !login.keep;
    }
    co_return true;
}

QCoro::Task<bool> ProxyLogins::obtain(QNetworkProxy proxy) {
    const QString name = nameOf(proxy);
    // Requests that fail together share one prompt: the others wait for it.
    // A short sleep, not a signal: several prompts may end in one turn.
    while (m_asking.contains(name)) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }
    // Tested after the wait, so requests that queued behind a prompt pick up its login here, or
    // its decline just below.
    if (m_logins.contains(name)) {
        co_return true;
    }
    if (m_declined.contains(name)) {
        co_return false;
    }
    // There is no suspension between the end of the waiting loop and this line, so two callers
    // cannot both get past it for one proxy.
    m_asking.insert(name);
    // Runs on every way out, exceptions included; an entry left behind would keep later callers
    // sleeping in the loop above forever.
    const auto done = qScopeGuard([this, name] { m_asking.remove(name); });

    std::optional<Login> login;
    const QString user = knownUser(name);
    if (!user.isEmpty() && !m_storeTried.contains(name)) {
        // Marked before the read, so the store is tried once per proxy until forget. If the kept
        // password is wrong, the first obtain returns it, answer sees it refused, and the second
        // obtain skips the store and prompts with refused set.
        m_storeTried.insert(name);
        auto reading = fromSecretStore(name, user);
        login = co_await std::move(reading);
    }
    if (!login && m_prompt) {
        ProxyLoginRequest request{name, user, m_refused.contains(name)};
        std::optional<ProxyLogin> given;
        try {
            auto asking = m_prompt(request);
            given = co_await std::move(asking);
        } catch (const std::exception& e) {
            // A prompt that fails ends like a decline: no login, and no further question for now.
            qCWarning(lcProxy).noquote() << "the proxy's login could not be asked:" << e.what();
        }
        // A blank user name counts as no login. Only the name is trimmed; spaces in a password may
        // belong to it.
        if (given && !given->user.trimmed().isEmpty()) {
            given->user = given->user.trimmed();
            login = Login{given->user, given->password};
            auto keeping = keep(name, *given);
            // Awaited before the login enters m_logins, so waiting requests go on once the attempt
            // to store it is over. A failure is only told to the user; the login is used all the
            // same.
            if (!co_await std::move(keeping) && m_notKept) {
                m_notKept(name);
            }
        }
    }
    if (!login) {
        qCInfo(lcProxy).noquote() << "no login was given for the proxy" << name;
        // Also reached when no prompt is set and the store had nothing. It holds until allowAsking
        // or forget clears it.
        m_declined.insert(name);
        co_return false;
    }
    m_logins.insert(name, *login);
    // A mark left from the former login would make answer take the proxy's first question about
    // the new one for a refusal.
    m_sentAhead.remove(name);
    m_refused.remove(name);
    co_return true;
}

}  // namespace carvela
