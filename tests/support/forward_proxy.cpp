/*
 * Carries HTTP traffic between a test's client and its servers, driven by Qt signals. accept()
 * makes a Client for a connection, readFrom() gathers its bytes until a request is whole, and
 * handle() refuses it or opens an upstream socket whose signals bring the answer back. The
 * upstream pointer is the gate: while it is set, further plain requests wait in the client's
 * buffer, and clearing it lets readFrom() take the next one. The handlers hold a bare Client
 * pointer, so they are disconnected before the Client is deleted.
 */
#include "support/forward_proxy.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace carvela::test {

struct ForwardProxy::Client {
    QPointer<QTcpSocket> socket;
    QPointer<QTcpSocket> upstream;
    QByteArray buffer;
    bool tunnel = false;
    QByteArray answer;  // a plain request's answer so far, to see where it ends
};

namespace {

// Takes the name in lower case and gives the first match, or an empty array. The trim also takes
// off the '\r' that splitting at '\n' leaves: "Content-Length: 12\r" gives "12".
QByteArray headerOf(const QList<QByteArray>& lines, const QByteArray& name) {
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name) {
            return line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

QByteArray plainAnswer(int status, const QByteArray& reason, const QByteArray& extra = {}) {
    const QByteArray body = "<html><body>" + reason + "</body></html>";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n" + extra + "\r\n" + body;
}

}  // namespace

ForwardProxy::ForwardProxy(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &ForwardProxy::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
    // Kept because serverPort() is 0 once close() has stopped the server, while url() goes on
    // naming the same port.
    m_port = m_server.serverPort();
}

ForwardProxy::~ForwardProxy() {
    // Emptying the list first makes a late drop() find nothing, and cutting the signals keeps the
    // deletes from calling back into this half-destroyed object.
    const QList<Client*> clients = std::exchange(m_clients, {});
    for (Client* client : clients) {
        for (QTcpSocket* socket : {client->upstream.data(), client->socket.data()}) {
            if (socket) {
                socket->disconnect(this);
                delete socket;
            }
        }
        delete client;
    }
}

QUrl ForwardProxy::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void ForwardProxy::requireLogin(QByteArray user, QByteArray password) {
    m_credentials = "Basic " + (user + ':' + password).toBase64();
}

void ForwardProxy::close() {
    m_server.close();
}

void ForwardProxy::resetCounts() {
    m_requests = 0;
    m_challenges = 0;
    m_carried.clear();
}

void ForwardProxy::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* client = new Client;
        client->socket = socket;
        m_clients.append(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(socket, &QTcpSocket::disconnected, this, [this, client] { drop(client); });
    }
}

void ForwardProxy::drop(Client* client) {
    // A second call for the same client ends here, before the freed memory is touched.
    if (!m_clients.removeOne(client)) {
        return;
    }
    if (client->upstream) {
        // Disconnected first, since abort() emits disconnected() and its handler would use the
        // client again. The sockets go by deleteLater() because this runs inside a signal of one
        // of them.
        client->upstream->disconnect(this);
        client->upstream->abort();
        client->upstream->deleteLater();
    }
    if (client->socket) {
        client->socket->disconnect(this);
        client->socket->deleteLater();
    }
    delete client;
}

void ForwardProxy::readFrom(Client* client) {
    if (!client->socket) {
        return;
    }
    client->buffer += client->socket->readAll();
    if (client->tunnel) {
        if (client->upstream && client->upstream->state() == QAbstractSocket::ConnectedState) {
            client->upstream->write(client->buffer);
            client->buffer.clear();
        }
        return;
    }
    // One plain request at a time: the next waits until its answer has come.
    while (!client->upstream && !client->tunnel) {
        const qsizetype end = client->buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QByteArray head = client->buffer.left(end);
        // Without a Content-Length the length is 0 and the request ends at the blank line. With
        // end = 100 and length = 20, 124 bytes must have come.
        const qint64 length = headerOf(head.split('\n'), "content-length").toLongLong();
        if (client->buffer.size() < end + 4 + length) {
            return;
        }
        const QByteArray body = client->buffer.mid(end + 4, length);
        // Taken out before handle() runs, so that what is left is the next request or the first
        // bytes of a tunnel.
        client->buffer.remove(0, end + 4 + length);
        handle(client, head, body);
    }
}

void ForwardProxy::handle(Client* client, const QByteArray& head, const QByteArray& body) {
    ++m_requests;
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines) {
        line = line.trimmed();
    }
    const QList<QByteArray> requestLine = lines.value(0).split(' ');
    const QByteArray method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    QTcpSocket* socket = client->socket;

    // The connection stays open after a 407, so the client can repeat the request on it with
    // credentials. This test comes before the mode: a missing login gets 407 even under
    // BadGateway.
    if (!m_credentials.isEmpty() && headerOf(lines, "proxy-authorization") != m_credentials) {
        ++m_challenges;
        socket->write(plainAnswer(407, "Proxy Authentication Required",
                                  "Proxy-Authenticate: Basic realm=\"office\"\r\n"));
        return;
    }
    if (m_mode == Mode::BadGateway) {
        socket->write(plainAnswer(502, "Bad Gateway", "Connection: close\r\n"));
        socket->disconnectFromHost();
        return;
    }

    QString host;
    quint16 port = 0;
    QByteArray forwarded;
    if (method == "CONNECT") {
        const qsizetype colon = target.lastIndexOf(':');
        host = QString::fromLatin1(target.left(colon));
        port = quint16(target.mid(colon + 1).toUInt());
    } else {
        const QUrl url(QString::fromLatin1(target));
        if (url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
            socket->write(plainAnswer(400, "Bad Request", "Connection: close\r\n"));
            socket->disconnectFromHost();
            return;
        }
        // A GET for host shop, port 8080 and path /a?b=1 is sent to that port as "GET /a?b=1";
        // without a port in the target, 80 is used.
        host = url.host();
        port = quint16(url.port(80));
        // The request in origin form, without the proxy's own headers.
        forwarded = method + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                    " HTTP/1.1\r\n";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray name = lines[i].left(lines[i].indexOf(':')).trimmed().toLower();
            if (name.startsWith("proxy-") || name == "connection" || name == "keep-alive") {
                continue;
            }
            forwarded += lines[i] + "\r\n";
        }
        // The server is asked to close after its answer, so an answer without a length still has
        // an end, in the disconnected handler below.
        forwarded += "Connection: close\r\n\r\n" + body;
    }

    const QString address = m_hosts.value(host.toLower(), host);
    auto* upstream = new QTcpSocket(this);
    client->upstream = upstream;
    const bool tunnel = method == "CONNECT";
    const QString carried =
        tunnel ? QStringLiteral("%1:%2").arg(host).arg(port) : QString::fromLatin1(target);
    connect(upstream, &QTcpSocket::connected, this,
            [this, client, upstream, tunnel, forwarded, carried] {
                // Tells a failed connection from a later error, so that the error handler does not
                // add a 502 to an answer already under way.
                upstream->setProperty("reached", true);
                m_carried << carried;
                if (tunnel) {
                    client->tunnel = true;
                    client->socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
                    // The client may have sent tunnel data before the upstream was ready; it goes
                    // first, ahead of what readFrom() passes on later.
                    if (!client->buffer.isEmpty()) {
                        client->upstream->write(client->buffer);
                        client->buffer.clear();
                    }
                } else {
                    client->upstream->write(forwarded);
                }
            });
    connect(upstream, &QTcpSocket::readyRead, this, [this, client, upstream, tunnel] {
        if (!client->socket || client->upstream != upstream) {
            return;
        }
        const QByteArray bytes = upstream->readAll();
        client->socket->write(bytes);
        if (tunnel) {
            return;
        }
        // A plain answer that is complete frees the connection for the next request.
        client->answer += bytes;
        const qsizetype end = client->answer.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QList<QByteArray> head = client->answer.left(end).split('\n');
        const QByteArray length = headerOf(head, "content-length");
        // Complete means a full Content-Length, or the closing chunk of a chunked body. With the
        // head ending at 90 and a length of 10, that is 104 bytes. An answer with neither header
        // is over when the server disconnects.
        const bool complete = length.isEmpty()
                                  ? headerOf(head, "transfer-encoding").toLower() == "chunked" &&
                                        client->answer.endsWith("\r\n0\r\n\r\n")
                                  : client->answer.size() - end - 4 >= length.toLongLong();
        if (complete) {
            client->answer.clear();
            // Cleared before abort(), with readFrom() last, as it may start the next request and
            // set a new upstream.
            client->upstream = nullptr;
            upstream->disconnect(this);
            upstream->abort();
            upstream->deleteLater();
            readFrom(client);
        }
    });
    connect(upstream, &QTcpSocket::disconnected, this, [this, client, upstream, tunnel] {
        if (client->upstream != upstream) {
            return;
        }
        if (client->socket && client->upstream) {
            client->socket->write(client->upstream->readAll());
        }
        client->upstream = nullptr;
        client->answer.clear();
        upstream->deleteLater();
        // A closed tunnel takes the client connection with it, since its bytes were not requests
        // to the proxy; a plain connection goes on to the next request.
        if (tunnel && client->socket) {
            client->socket->disconnectFromHost();
        } else if (client->socket) {
            readFrom(client);
        }
    });
    upstream->connectToHost(address, port);
    QPointer<QTcpSocket> guarded(upstream);
    // A server that cannot be reached gets the answer a proxy gives.
    connect(upstream, &QTcpSocket::errorOccurred, this, [this, client, guarded](auto) {
        // errorOccurred also fires when a connected server closes normally; the disconnected
        // handler deals with that case.
        if (!guarded || client->upstream != guarded || guarded->property("reached").toBool()) {
            return;
        }
        client->upstream = nullptr;
        guarded->deleteLater();
        if (client->socket) {
            client->socket->write(plainAnswer(502, "Bad Gateway", "Connection: close\r\n"));
            client->socket->disconnectFromHost();
        }
    });
}

}  // namespace carvela::test
