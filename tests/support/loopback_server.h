#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpSocket;

namespace carvela::test {

// One request as it arrived on the socket.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;  // names as sent, in order
    QByteArray body;
    QByteArray raw;  // request line, headers and body, byte for byte

    // The value of a header, by case-insensitive name; empty when absent.
    QByteArray header(const QByteArray& name) const;
    QList<QByteArray> headerNames() const;
};

// What the server does with the next request.
struct ScriptedAnswer {
    enum class Kind {
        Answer,     // status line, headers, body
        Close,      // close the connection without a word
        Silent,     // keep the connection open and never answer
        Truncated,  // announce the whole body, send half of it, close
        Stream,     // a chunked body sent piece by piece (pieces, then generator)
    };
    // One piece of a streamed body: sent as its own chunk after a wait.
    struct Piece {
        int delayMs = 0;
        QByteArray bytes;
    };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";  // empty: no Content-Type header
    QByteArray body;
    bool chunked = false;  // the body in 64 KiB chunks, with no announced length
    int delayMs = 0;       // before the answer (or the close) goes out
    int bodyDelayMs = 0;   // between the head and the body
    QList<QPair<QByteArray, QByteArray>> headers;  // further headers of the answer
    // Stream: the pieces in order; then, while the peer keeps reading, the
    // generator's bytes until it gives an empty array; then the last chunk,
    // or a closed connection when cut is set.
    QList<Piece> pieces;
    std::function<QByteArray()> generator;
    bool cut = false;

    static ScriptedAnswer stream(QList<Piece> pieces,
                                 QByteArray contentType = "application/x-ndjson; charset=utf-8") {
        ScriptedAnswer a;
        a.kind = Kind::Stream;
        a.contentType = std::move(contentType);
        a.pieces = std::move(pieces);
        return a;
    }

    static ScriptedAnswer xml(QByteArray body, int status = 200) {
        ScriptedAnswer a;
        a.status = status;
        a.body = std::move(body);
        return a;
    }
    static ScriptedAnswer of(int status, QByteArray contentType, QByteArray body) {
        ScriptedAnswer a;
        a.status = status;
        a.contentType = std::move(contentType);
        a.body = std::move(body);
        return a;
    }
    static ScriptedAnswer closed() {
        ScriptedAnswer a;
        a.kind = Kind::Close;
        return a;
    }
    static ScriptedAnswer silent() {
        ScriptedAnswer a;
        a.kind = Kind::Silent;
        return a;
    }
    static ScriptedAnswer truncated(QByteArray body) {
        ScriptedAnswer a = xml(std::move(body));
        a.kind = Kind::Truncated;
        return a;
    }
    ScriptedAnswer delayed(int ms) const {
        ScriptedAnswer a = *this;
        a.delayMs = ms;
        return a;
    }
    ScriptedAnswer bodyDelayed(int ms) const {
        ScriptedAnswer a = *this;
        a.bodyDelayMs = ms;
        return a;
    }
};

// A small scripted HTTP/1.1 server on 127.0.0.1 for tests over a real
// socket: it records every request and answers with the next scripted
// answer (or the fallback when the script is empty).
class LoopbackServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackServer(QObject* parent = nullptr);
    ~LoopbackServer() override;

    // http://127.0.0.1:<port><path>
    QUrl url(const QString& path = QStringLiteral("/service.asmx")) const;
    quint16 port() const { return m_server.serverPort(); }

    void enqueue(ScriptedAnswer answer) { m_script.enqueue(std::move(answer)); }
    // Answers every request beyond the script.
    void setFallback(ScriptedAnswer answer) { m_fallback = std::move(answer); }
    // Answers every request beyond the script by looking at it (wins over the fallback).
    void setResponder(std::function<ScriptedAnswer(const RecordedRequest&)> responder) {
        m_responder = std::move(responder);
    }

    const QList<RecordedRequest>& requests() const { return m_requests; }
    qsizetype requestCount() const { return m_requests.size(); }
    const RecordedRequest& lastRequest() const { return m_requests.constLast(); }

    // A loopback port on which nothing listens (connections are refused).
    static quint16 closedPort();

    // Streamed answers still being written to a connected peer.
    qsizetype liveStreams() const;

signals:
    void requestReceived();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const ScriptedAnswer& answer);
    struct StreamState;
    void pump(QPointer<QTcpSocket> socket, std::shared_ptr<StreamState> state);

    QTcpServer m_server;
    QQueue<ScriptedAnswer> m_script;
    ScriptedAnswer m_fallback;
    std::function<ScriptedAnswer(const RecordedRequest&)> m_responder;
    QList<RecordedRequest> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
    QList<std::pair<QPointer<QTcpSocket>, std::weak_ptr<StreamState>>> m_streams;
};

// A network manager that sends every request to one loopback server, for
// code whose address is fixed (the test endpoint, a build setting).
class LoopbackManager : public QNetworkAccessManager {
public:
    explicit LoopbackManager(const LoopbackServer& server, QObject* parent = nullptr)
        : QNetworkAccessManager(parent), m_port(server.port()) {}

    QList<QUrl> requestedUrls;  // the addresses as the code asked for them

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    quint16 m_port;
};

}  // namespace carvela::test

// Scripted answers are data of data-driven tests.
Q_DECLARE_METATYPE(carvela::test::ScriptedAnswer)
