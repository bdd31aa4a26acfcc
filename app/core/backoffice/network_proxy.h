#pragma once

#include "core/platform/failure.h"
#include "core/settings/proxy_settings.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QNetworkProxy>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

namespace carvela {

// Makes the proxy choice the one every request of the process follows
// (every network manager: the one request path, the streams, the tests' own).
// The system's choice reads the desktop's setting (http_proxy, https_proxy,
// no_proxy) at each request.
void applyProxySettings(const ProxySettings& settings);
// The choice applied; the stored one until something is applied.
ProxySettings appliedProxySettings();
// The proxy a request to this address goes through; NoProxy for none.
QNetworkProxy proxyFor(const QUrl& url);

// What the password prompt is asked, and what the user answers.
struct ProxyLoginRequest {
    QString proxy;         // "host:port"
    QString user;          // known or last used, to prefill
    bool refused = false;  // the proxy refused the login given before
};
struct ProxyLogin {
    QString user;
    QString password;
    bool keep = false;  // keep the password in the secret store
};
// Asks the user; nullopt when declined.
using ProxyPrompt = std::function<QCoro::Task<std::optional<ProxyLogin>>(ProxyLoginRequest)>;
// Tells the user that the password they asked to keep was not kept (the
// secret store refused it or did not answer); the login still serves the session.
using ProxyNotKept = std::function<void(const QString& proxy)>;

// The logins of the proxies that ask for one (407), for the whole session:
// a manager whose proxy asks is answered from here (answerProxyLogins), and
// a request that failed for want of a login obtains one (obtain) and is sent
// again, since the proxy forwarded nothing. A proxy is asked about once per
// session: a login given is kept in memory, a kept password is read from the
// secret store before anyone is asked, several requests waiting share one
// prompt, and after a decline nobody is asked again until the next sign-in
// (allowAsking). Passwords are never logged nor written to the settings.
class ProxyLogins {
public:
    static ProxyLogins& instance();

    // The prompt (a dialog of the frame); without one, logins come from the
    // secret store only.
    void setPrompt(ProxyPrompt prompt) { m_prompt = std::move(prompt); }
    void setNotKept(ProxyNotKept told) { m_notKept = std::move(told); }
    // True once a login for the proxy is known; false when none was given.
    QCoro::Task<bool> obtain(QNetworkProxy proxy);
    // The user signs in: a proxy declined before may be asked about again.
    void allowAsking() { m_declined.clear(); }
    // Forgets every login of the session (sign-out of a test, a new proxy).
    void forget();

    // Answers Qt's question from the session's logins; leaves it unanswered
    // (so that the request fails and obtains one) when none is known or the
    // proxy has just refused the one given.
    void answer(const QNetworkProxy& proxy, QAuthenticator* authenticator);

    // The Proxy-Authorization value (basic) for a plain http request to this
    // address through a proxy whose login is known; empty otherwise.
    QByteArray authorizationFor(const QUrl& url) const;

    // Marks a reply made now, whose request may carry a login ahead.
    void noteSent(QNetworkReply* reply) const;
    // True when a plain request that carried the proxy's login failed
    // because the proxy refused that login meanwhile: Qt then tries to send
    // the body again, which fails (ContentReSendError), and the proxy
    // forwarded nothing.
    bool refusedAhead(const QNetworkReply* reply) const;

    // Where a proxy's password is kept, by its name and user.
    static QString secretKey(const QString& proxy, const QString& user);
    // The settings key of the user last given for a proxy (not a secret).
    static QString userKey(const QString& proxy);

private:
    struct Login {
        QString user;
        QString password;
    };
    QCoro::Task<std::optional<Login>> fromSecretStore(QString proxy, QString user);
    // False when the password was to be kept and was not.
    QCoro::Task<bool> keep(QString proxy, ProxyLogin login);
    QString knownUser(const QString& proxy) const;

    ProxyPrompt m_prompt;
    ProxyNotKept m_notKept;
    QHash<QString, Login> m_logins;  // by "host:port"
    QSet<QString> m_asking;          // a prompt or a read of the store under way
    QSet<QString> m_declined;
    QSet<QString> m_storeTried;  // the kept password was offered this session
    QSet<QString> m_refused;     // the last login given was refused
    // The login went ahead with a plain request: a question now is a refusal.
    mutable QSet<QString> m_sentAhead;
    int m_refusals = 0;
};

// Connects a manager's proxy authentication to ProxyLogins: the one helper
// every manager of the app is wired by.
void answerProxyLogins(QNetworkAccessManager* manager);

// The failure of a reply that the proxy, not the peer, caused; nullopt for
// any other. A request through a proxy connects only to the proxy, so a
// refused connection or an unknown name there is the proxy's too.
// outcome is the request's when the proxy may have forwarded it.
std::optional<ProxyFailure> proxyFailureOf(const QNetworkReply* reply, Outcome outcome);

}  // namespace carvela
