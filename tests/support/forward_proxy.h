#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace carvela::test {

// A small forward HTTP proxy on 127.0.0.1, as offices put in front of the
// internet: CONNECT tunnels (for HTTPS) and plain requests in absolute form,
// optionally behind basic authentication. It resolves host names from its own
// map first, so that a test can name a server only the proxy can reach.
class ForwardProxy : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Forward,     // carries every request to its server
        BadGateway,  // answers every request with 502, as when its upstream is down
    };

    explicit ForwardProxy(QObject* parent = nullptr);
    ~ForwardProxy() override;

    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port>, as http_proxy names it.
    QUrl url() const;

    // Basic authentication: requests without these credentials get 407.
    void requireLogin(QByteArray user, QByteArray password);
    void setMode(Mode mode) { m_mode = mode; }
    // A name the proxy resolves itself (to 127.0.0.1).
    void mapHost(const QString& name) {
        m_hosts.insert(name.toLower(), QStringLiteral("127.0.0.1"));
    }
    // Stops listening on the port: new connections are refused.
    void close();

    // Every request line received (CONNECT or plain), refused ones included.
    int requests() const { return m_requests; }
    // The 407 answers sent.
    int challenges() const { return m_challenges; }
    // What was carried: "host:port" of each tunnel, the address of each plain request.
    const QStringList& carried() const { return m_carried; }
    void resetCounts();

private:
    struct Client;
    void accept();
    void readFrom(Client* client);
    void handle(Client* client, const QByteArray& head, const QByteArray& body);
    void drop(Client* client);

    QTcpServer m_server;
    quint16 m_port = 0;
    Mode m_mode = Mode::Forward;
    QByteArray m_credentials;  // "Basic ..." expected, empty for none
    QHash<QString, QString> m_hosts;
    int m_requests = 0;
    int m_challenges = 0;
    QStringList m_carried;
    QList<Client*> m_clients;
};

}  // namespace carvela::test
