#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace carvela {

class ProxyFailure;

// A complete HTTP answer: whatever its status, the body is read in full so
// that callers can look for a fault inside an error page.
struct HttpAnswer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// The charset a body is decoded by: the one its content type names, else
// UTF-8 for "application/json" and ISO-8859-1 for everything else.
QByteArray bodyCharset(const QByteArray& contentType);

// The text of a body decoded by the charset its content type names:
// ISO-8859-1 when none is named, UTF-8 for "application/json" without one.
// nullopt for an unknown charset or bytes that are not valid in it.
std::optional<QString> decodeBody(const QByteArray& contentType, const QByteArray& body);

// The one path by which the app posts to its peers. It owns the time limit
// of the complete answer, the request set-up (no cookies, no redirects, only
// the headers given), reading the whole body and mapping the HTTP client's
// own faults to failures:
// - no connection, name resolution, TLS or a body cut short: ConnectionFailure
//   with the client's message and error code;
// - a proxy that refused, could not be reached, wanted a login that was not
//   given, or could not reach the peer itself: ProxyFailure (a login the
//   user gives makes the request go again: the proxy forwarded nothing);
// - no complete answer within the limit: TimeoutFailure; the transfer is
//   aborted so that its connection is free for the next request;
// - a body larger than maxAnswerBytes(): AnswerTooLargeFailure, noticed while
//   it downloads (the announced length, then the bytes taken so far, which
//   Qt reads only a little ahead of), never after.
// Each failure tells whether the peer may have acted on the request: its
// outcome is unknown for a time-out, an answer too large or cut short, and a
// connection lost once the body had begun to leave; known (nothing reached
// the peer) for a refused connection, a failed name look-up or TLS set-up.
// A request goes out at most once: Qt sends a request again by itself when a
// kept-alive connection closes before the answer; the body is given to it
// in a form it cannot rewind, so that second send fails instead of
// reaching the peer (ConnectionFailure).
// HTTP error statuses are not failures here; they come back as answers.
class HttpClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // Sees each piece of an answer's body as it arrives, with the answer's
    // Content-Type and the attempt it belongs to (a proxy's login sends the
    // request again): a reader that works while the rest downloads. The
    // answer still comes whole, with the same limits and failures.
    using Pieces =
        std::function<void(int attempt, const QByteArray& contentType, const QByteArray& piece)>;

    // The limit of the complete answer of a client made without one.
    static constexpr std::chrono::milliseconds standardLimit = std::chrono::seconds(30);

    // Without a manager, the process-wide one is used. Each client keeps its
    // own limit; tests give theirs a shorter one here, never for the process.
    explicit HttpClient(QNetworkAccessManager* manager = nullptr,
                        std::chrono::milliseconds limit = standardLimit);

    // Limit of the complete answer.
    std::chrono::milliseconds limit() const { return m_limit; }
    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }

    // The largest body accepted; the build setting unless set.
    qint64 maxAnswerBytes() const { return m_maxAnswerBytes; }
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }

    QCoro::Task<HttpAnswer> post(QUrl url, Headers headers, QByteArray body,
                                 Pieces pieces = {}) const;
    // A GET with the same limits and failures (a file from a server the back
    // office names). Unlike a post, Qt may send it again on a kept-alive
    // connection that closed first: reading twice changes nothing.
    QCoro::Task<HttpAnswer> get(QUrl url, Headers headers = {}) const;

    // The platform's default client, shared by everything that makes none.
    static std::shared_ptr<HttpClient> standard();

    static QString timeoutMessage();

    // The manager this client's requests go through; streams share it.
    // Its proxy's questions for a login are answered (answerProxyLogins).
    QNetworkAccessManager* manager() const;

    // After a request failed because its proxy wants a login: true once one
    // was obtained, so that the request may go again (the proxy forwarded
    // nothing); false to report the failure.
    static QCoro::Task<bool> loginToProxy(const ProxyFailure& failure, const QUrl& url,
                                          int attempt);

private:
    // Sends the request (a post when there is a body), and again once a proxy
    // that asked for a login has one.
    QCoro::Task<HttpAnswer> exchange(QUrl url, Headers headers, std::optional<QByteArray> body,
                                     Pieces pieces) const;
    // Waits for a reply under the time limit and the size cap, and maps its faults.
    static QCoro::Task<HttpAnswer> receive(QNetworkReply* reply, std::chrono::milliseconds limit,
                                           qint64 cap, Pieces pieces, int attempt);

    QNetworkAccessManager* m_manager;
    std::chrono::milliseconds m_limit;
    qint64 m_maxAnswerBytes;
};

// The request set-up of every path (the TLS configuration, only the given
// headers, no cookies, no cache, a redirect is an answer): shared by post()
// and the streams.
QNetworkRequest prepareRequest(const QUrl& url, const HttpClient::Headers& headers);

// Lets Qt read at most bytes of the reply's answer ahead of what was read
// from it; called right after the request is made.
void limitReadAhead(QNetworkReply* reply, qint64 bytes);

// Posts a body that Qt cannot send a second time (see HttpClient).
QNetworkReply* postOnce(QNetworkAccessManager* manager, QNetworkRequest request, QByteArray body);

// True once Qt has begun to send the body of a reply made by postOnce.
bool bodyLeft(const QNetworkReply* reply);

// True when a reply that ended with this error still carries an HTTP answer
// (an error status); false for transport faults.
bool isHttpStatusError(int networkError);

}  // namespace carvela
