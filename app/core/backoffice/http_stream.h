#pragma once

#include "core/backoffice/http_request.h"
#include "core/platform/cancellation.h"
#include "core/platform/failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <coroutine>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace carvela {

// A POST whose answer body is read piece by piece as it arrives, over the
// same manager, request set-up and transport-failure mapping as
// HttpClient::post. The request goes out once; it is aborted when the stream
// is cancelled or destroyed before its end.
//
// Memory stays bounded: the reply buffers at most readBufferSize bytes and
// read() hands out at most that much at a time.
class HttpStream : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 readBufferSize = 64 * 1024;

    // Sends the request and waits for the status and headers within
    // headLimit. Fails with TimeoutFailure, ConnectionFailure (no answer) or
    // CancelledFailure.
    // Disposal aborts the transfer at once and deletes the stream on a later
    // turn: the reader is resumed from the stream's own signals, so the
    // stream must outlive the slot that resumed it.
    struct Disposer {
        void operator()(HttpStream* stream) const;
    };
    using Handle = std::unique_ptr<HttpStream, Disposer>;

    static QCoro::Task<Handle> open(const HttpClient& client, QUrl url, HttpClient::Headers headers,
                                    QByteArray body, std::chrono::milliseconds headLimit,
                                    std::shared_ptr<Cancellation> cancellation);

    ~HttpStream() override;

    int status() const { return m_status; }
    QByteArray contentType() const;

    // The next bytes of the body, waiting at most until the deadline; an
    // empty array at the end of the body. Fails with TimeoutFailure,
    // ConnectionFailure (the transfer broke or ended short) or CancelledFailure.
    QCoro::Task<QByteArray> read(std::chrono::steady_clock::time_point deadline);

    // Stops the transfer (the subscription to the body ends here).
    void abort();

private:
    // Any change worth looking at (bytes, headers, the end, a cancellation),
    // always on a later turn of the event loop: resumes the waiting reader.
    void wake(bool woken);
    HttpStream(QNetworkReply* reply, std::shared_ptr<Cancellation> cancellation);
    // One sending of the request, up to its status and headers.
    static QCoro::Task<Handle> openOnce(QNetworkAccessManager* manager, QUrl url,
                                        HttpClient::Headers headers, QByteArray body,
                                        std::chrono::steady_clock::time_point deadline,
                                        std::shared_ptr<Cancellation> cancellation);
    // Waits for a wake-up until the deadline; false when it passed.
    QCoro::Task<bool> waitUntil(std::chrono::steady_clock::time_point deadline);
    void throwIfCancelled() const;
    void throwIfBroken() const;

    // The reader's own wait. Not QCoro's signal awaiter: with a queued
    // connection it can resume a finished wait again when the signal comes
    // twice in one turn of the event loop.
    struct Wait;
    std::coroutine_handle<> m_waiter;
    bool m_woken = false;
    QTimer* m_timer;

    QPointer<QNetworkReply> m_reply;
    std::shared_ptr<Cancellation> m_cancellation;
    int m_status = 0;
    qint64 m_received = 0;
};

}  // namespace carvela
