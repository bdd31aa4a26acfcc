#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace carvela {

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
// - no complete answer within the limit: TimeoutFailure (the request is
//   abandoned: left to end by itself, its result ignored).
// HTTP error statuses are not failures here; they come back as answers.
class HttpClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Without a manager, the process-wide one is used.
    explicit HttpClient(QNetworkAccessManager* manager = nullptr);

    // Limit of the complete answer; defaultLimit() unless set.
    std::chrono::milliseconds limit() const { return m_limit.value_or(defaultLimit()); }
    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }

    // 30 seconds unless changed (tests shorten it for every client without its own).
    static std::chrono::milliseconds defaultLimit();
    static void setDefaultLimit(std::chrono::milliseconds limit);

    QCoro::Task<HttpAnswer> post(QUrl url, Headers headers, QByteArray body) const;

    // The platform's default client, shared by everything that makes none.
    static std::shared_ptr<HttpClient> standard();

    static QString timeoutMessage();

    // The manager this client's requests go through; streams share it.
    QNetworkAccessManager* manager() const;

private:
    QNetworkAccessManager* m_manager;
    std::optional<std::chrono::milliseconds> m_limit;
};

// The request set-up of every path (only the given headers, no cookies, no
// cache, a redirect is an answer): shared by post() and the streams.
QNetworkRequest prepareRequest(const QUrl& url, const HttpClient::Headers& headers);

// True when a reply that ended with this error still carries an HTTP answer
// (an error status); false for transport faults.
bool isHttpStatusError(int networkError);

}  // namespace carvela
