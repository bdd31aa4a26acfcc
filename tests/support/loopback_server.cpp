/*
 * Serves HTTP answers to a test's client over a loopback socket and records what was asked.
 * readFrom() cuts the incoming bytes into whole requests, stores them, picks an answer and gives
 * it to respond(), at once or from a timer. respond() writes the answer, whole or deliberately
 * broken, and leaves streamed bodies to pump(), which continues across events until the body ends.
 * LoopbackManager is the client side: it turns requests for other hosts to a loopback port. Timers
 * hold guarded socket pointers, since a socket may be gone when they fire.
 */
#include "support/loopback_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace carvela::test {

namespace {

QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

// Gives the first header of that name, in upper or lower case; a missing one and an empty one look
// the same.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QList<QByteArray> RecordedRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto& header : headers) {
        names << header.first;
    }
    return names;
}

LoopbackServer::LoopbackServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() {
    // accept() takes the parent off the sockets, so m_server does not delete them and this loop
    // has to.
    for (const auto& socket : m_sockets) {
        if (socket) {
            socket->abort();
            delete socket;
        }
    }
}

QUrl LoopbackServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

quint16 LoopbackServer::closedPort() {
    // Bind a port, then let it go: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackServer::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_sockets << socket;
        socket->setParent(nullptr);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    }
}

// What is left of an unfinished request is kept in the socket's "buffer" property and put before
// the next bytes.
void LoopbackServer::readFrom(QTcpSocket* socket) {
    // Requests may arrive in pieces or several on one kept-alive connection.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            break;
        }
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                continue;
            }
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        length = request.header("Content-Length").toLongLong();
        const qsizetype total = headEnd + 4 + length;
        // Stops before anything is recorded, so a request that comes in pieces is parsed again
        // from its start and recorded once. With headEnd = 60 and a 5-byte body, 69 bytes are
        // needed.
        if (buffer.size() < total) {
            break;
        }
        request.raw = buffer.left(total);
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, total);
        m_requests.append(request);
        // Queued answers are used up first, in order; then the responder decides, and the fallback
        // serves when there is neither. The choice is made before requestReceived(), so an answer
        // queued by a slot is for a later request.
        const ScriptedAnswer answer = !m_script.isEmpty() ? m_script.dequeue()
                                      : m_responder       ? m_responder(request)
                                                          : m_fallback;
        emit requestReceived();
        if (answer.delayMs > 0) {
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(answer.delayMs, this, [this, guarded, answer] {
                if (guarded) {
                    respond(guarded, answer);
                }
            });
        } else {
            respond(socket, answer);
        }
    }
    socket->setProperty("buffer", buffer);
}

// Progress of one streamed answer, shared by the timers and the bytesWritten handler that call
// pump(). m_streams has a weak pointer to it, so a state that none of them holds any more counts
// as ended.
struct LoopbackServer::StreamState {
    QList<ScriptedAnswer::Piece> pieces;
    qsizetype next = 0;
    bool waited = false;
    std::function<QByteArray()> generator;
    bool cut = false;
    bool listening = false;
    bool done = false;
};

qsizetype LoopbackServer::liveStreams() const {
    return std::count_if(m_streams.cbegin(), m_streams.cend(), [](const auto& stream) {
        const auto state = stream.second.lock();
        return stream.first && stream.first->state() == QAbstractSocket::ConnectedState && state &&
               !state->done;
    });
}

namespace {

void writeChunk(QTcpSocket* socket, const QByteArray& bytes) {
    // An empty chunk would end the body, so nothing is written for empty bytes. The size is in
    // hexadecimal: 26 bytes start with "1a".
    if (!bytes.isEmpty()) {
        socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
    }
}

}  // namespace

void LoopbackServer::pump(QPointer<QTcpSocket> socket, std::shared_ptr<StreamState> state) {
    if (!socket || state->done || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    while (state->next < state->pieces.size()) {
        const ScriptedAnswer::Piece& piece = state->pieces[state->next];
        // With delays of 0 and 50, the first piece goes out at once, the second sets waited and
        // starts the timer, and the call 50 ms later finds waited set and writes it.
        if (piece.delayMs > 0 && !state->waited) {
            state->waited = true;
            QTimer::singleShot(piece.delayMs, this, [this, socket, state] { pump(socket, state); });
            return;
        }
        state->waited = false;
        ++state->next;
        writeChunk(socket, piece.bytes);
        socket->flush();
    }
    if (state->generator) {
        // Only as fast as the peer reads: the generator may never end.
        while (socket->bytesToWrite() < 256 * 1024) {
            const QByteArray more = state->generator();
            if (more.isEmpty()) {
                state->generator = nullptr;
                break;
            }
            writeChunk(socket, more);
        }
        if (state->generator) {
            // Connected once; otherwise each pass would add another handler.
            if (!state->listening) {
                state->listening = true;
                connect(socket, &QTcpSocket::bytesWritten, this,
                        [this, socket, state] { pump(socket, state); });
            }
            return;
        }
    }
    // Set before the last writes, because the bytesWritten handler stays connected and would come
    // in again: a second run must not write another end chunk.
    state->done = true;
    if (state->cut) {
        socket->flush();
        socket->disconnectFromHost();
    } else {
        socket->write("0\r\n\r\n");
    }
}

void LoopbackServer::respond(QTcpSocket* socket, const ScriptedAnswer& answer) {
    using Kind = ScriptedAnswer::Kind;
    if (answer.kind == Kind::Silent) {
        return;
    }
    if (answer.kind == Kind::Stream) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                          reasonOf(answer.status) + "\r\nTransfer-Encoding: chunked\r\n";
        if (!answer.contentType.isEmpty()) {
            head += "Content-Type: " + answer.contentType + "\r\n";
        }
        for (const auto& [name, value] : answer.headers) {
            head += name + ": " + value + "\r\n";
        }
        socket->write(head + "\r\n");
        auto state = std::make_shared<StreamState>();
        state->pieces = answer.pieces;
        state->generator = answer.generator;
        state->cut = answer.cut;
        m_streams.append({socket, state});
        pump(socket, state);
        return;
    }
    if (answer.kind == Kind::Close) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty()) {
        head += "Content-Type: " + answer.contentType + "\r\n";
    }
    if (answer.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else {
        // The full size even for a truncated answer: of 100 bytes announced, 50 are sent before
        // the close, so the client can tell that the body is short.
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : answer.headers) {
        head += name + ": " + value + "\r\n";
    }
    // The redirect target is on this server, so a client that follows it shows up as another
    // request.
    if (answer.status >= 300 && answer.status < 400) {
        head += "Location: " + url(QStringLiteral("/elsewhere")).toEncoded() + "\r\n";
    }
    head += "\r\n";
    if (answer.kind == Kind::Truncated) {
        socket->write(head + answer.body.left(answer.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (answer.chunked) {
        socket->write(head);
        // A body of 150000 bytes goes out as chunks of 65536, 65536 and 18928; an empty one as the
        // end chunk alone.
        for (qsizetype at = 0; at < answer.body.size(); at += 64 * 1024) {
            const QByteArray piece = answer.body.mid(at, 64 * 1024);
            socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        }
        socket->write("0\r\n\r\n");
        return;
    }
    if (answer.bodyDelayMs > 0) {
        // The head goes out ahead, so the client can have status and length while the body is
        // still to come.
        socket->write(head);
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(answer.bodyDelayMs, this, [guarded, body = answer.body] {
            if (guarded) {
                guarded->write(body);
            }
        });
        return;
    }
    socket->write(head + answer.body);
}

QNetworkReply* LoopbackManager::createRequest(Operation op, const QNetworkRequest& request,
                                              QIODevice* outgoingData) {
    requestedUrls << request.url();
    QNetworkRequest rerouted(request);
    QUrl url = request.url();
    // Scheme, host and port are replaced; path, query, headers and body stay. An https request
    // therefore reaches the server as plain http.
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    rerouted.setUrl(url);
    return QNetworkAccessManager::createRequest(op, rerouted, outgoingData);
}

}  // namespace carvela::test
