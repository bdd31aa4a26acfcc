/*
 * Sends a POST and hands the answer's body to a coroutine in pieces. open repeats openOnce for as
 * long as a proxy refuses for want of a login and a new login can be had; the handle it returns is
 * then read until an empty array comes back. openOnce and read share one pattern: look at the
 * reply's present state, and suspend in waitUntil only when it offers nothing yet. Reply signals,
 * the cancellation and the timer all end in wake, which resumes the single stored waiter, so only
 * one coroutine may wait on a stream at a time.
 */
#include "core/backoffice/http_stream.h"

#include "core/backoffice/network_proxy.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace carvela {

namespace {

using Clock = std::chrono::steady_clock;

QString cancelledMessage() {
    return QStringLiteral("The request was cancelled.");
}

}  // namespace

struct HttpStream::Wait {
    HttpStream* stream;
    std::chrono::milliseconds timeout;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept {
        stream->m_waiter = waiter;
        stream->m_timer->start(timeout);
    }
    // wake sets m_woken just before it resumes, so the value read here belongs to this wait: true
    // for a signal, false for the timer.
    bool await_resume() const noexcept { return stream->m_woken; }
};

HttpStream::HttpStream(QNetworkReply* reply, std::shared_ptr<Cancellation> cancellation)
    : m_timer(new QTimer(this)), m_reply(reply), m_cancellation(std::move(cancellation)) {
    m_timer->setSingleShot(true);
    // Not queued, unlike the wake-ups below: the timer fires from the event loop, not from inside
    // a call on the reply.
    connect(m_timer, &QTimer::timeout, this, [this] { wake(false); });
    // Every wake-up is queued: an abort (which finishes the reply at once)
    // or a cancellation never resumes the reader inside its caller.
    const auto woken = [this] { wake(true); };
    connect(reply, &QNetworkReply::readyRead, this, woken, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, woken, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::finished, this, woken, Qt::QueuedConnection);
    if (m_cancellation) {
        connect(m_cancellation.get(), &Cancellation::cancelled, this, &HttpStream::abort);
        connect(m_cancellation.get(), &Cancellation::cancelled, this, woken, Qt::QueuedConnection);
    }
}

void HttpStream::wake(bool woken) {
    // A wake-up with nobody waiting changes nothing: the reader looks at the
    // reply itself before it waits again.
    if (!m_waiter) {
        return;
    }
    // A wait ended by a signal must not leave its timeout running, or it would fire with nothing
    // left to time.
    m_timer->stop();
    m_woken = woken;
    // The waiter is cleared before it is resumed, because the reader may wait again inside
    // resume() and store a new handle, which clearing afterwards would wipe out.
    std::exchange(m_waiter, {}).resume();
}

HttpStream::~HttpStream() {
    abort();
    if (m_reply) {
        // Later, not now: the reply may still be inside one of its signals.
        m_reply->deleteLater();
    }
}

void HttpStream::abort() {
    // The cancellation, the Disposer and the destructor can each come here for the same stream; a
    // finished or vanished reply is left alone.
    if (m_reply && !m_reply->isFinished()) {
        m_reply->abort();
    }
}

QByteArray HttpStream::contentType() const {
    return m_reply ? m_reply->rawHeader("Content-Type") : QByteArray();
}

void HttpStream::throwIfCancelled() const {
    if (m_cancellation && m_cancellation->isCancelled()) {
        throw CancelledFailure(cancelledMessage());
    }
}

// Meant for a finished reply. The proxy's failures are sorted out first, because open sends again
// only on a ProxyFailure; as a plain ConnectionFailure the same error would end the request.
void HttpStream::throwIfBroken() const {
    const auto error = m_reply->error();
    if (auto failure =
            proxyFailureOf(m_reply, bodyLeft(m_reply) ? Outcome::Unknown : Outcome::Known)) {
        throw *failure;
    }
    // An HTTP error status is still an answer: the caller gets it from status() and can read its
    // body.
    if (error != QNetworkReply::NoError && !isHttpStatusError(int(error))) {
        throw ConnectionFailure(m_reply->errorString(), int(error));
    }
    // A body cut short can still end without an error; the length tells.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // The length counts bytes as sent, so it is compared only when no Content-Encoding is named.
    // With 1000 announced and 600 handed out by read, this throws; without a length nothing can be
    // checked.
    if (length.isValid() && m_reply->rawHeader("Content-Encoding").isEmpty() &&
        m_received < length.toLongLong()) {
        throw ConnectionFailure(QStringLiteral("The answer ended before its announced length."),
                                int(QNetworkReply::RemoteHostClosedError));
    }
}

QCoro::Task<bool> HttpStream::waitUntil(Clock::time_point deadline) {
    // Rounded up, so 0.4 ms left still waits 1 ms; rounding down would give 0 and report a timeout
    // before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        co_return false;
    }
    const bool woken = co_await Wait{this, left};
    // Qt's default timers are coarse and may fire up to 5 percent early. In that case the result
    // is true, and the caller looks again and waits out the remainder.
    co_return woken || Clock::now() < deadline;
}

void HttpStream::Disposer::operator()(HttpStream* stream) const {
    stream->abort();
    stream->deleteLater();
}

QCoro::Task<HttpStream::Handle> HttpStream::open(const HttpClient& client, QUrl url,
                                                 HttpClient::Headers headers, QByteArray body,
                                                 std::chrono::milliseconds headLimit,
                                                 std::shared_ptr<Cancellation> cancellation) {
    // Everything is taken from the client before the first suspension.
    QNetworkAccessManager* manager = client.manager();
    if (cancellation && cancellation->isCancelled()) {
        throw CancelledFailure(cancelledMessage());
    }
    for (int attempt = 0;; ++attempt) {
        // The time a login prompt waited on the user does not count.
        const auto deadline = Clock::now() + headLimit;
        // Copied out of the handler, since C++ allows no co_await inside a catch block and the
        // login has to be awaited.
        std::optional<ProxyFailure> refused;
        try {
            // The url, headers and body are passed as copies, not moved, because the next attempt
            // needs them again.
            auto opening = openOnce(manager, url, headers, body, deadline, cancellation);
            co_return co_await std::move(opening);
        } catch (const ProxyFailure& failure) {
            refused = failure;
        }
        // The proxy wanted a login and forwarded nothing: with one, ask again.
        auto login = HttpClient::loginToProxy(*refused, url, attempt);
        if (!co_await std::move(login)) {
            throw *refused;
        }
    }
}

QCoro::Task<HttpStream::Handle> HttpStream::openOnce(QNetworkAccessManager* manager, QUrl url,
                                                     HttpClient::Headers headers, QByteArray body,
                                                     Clock::time_point deadline,
                                                     std::shared_ptr<Cancellation> cancellation) {
    if (cancellation && cancellation->isCancelled()) {
        throw CancelledFailure(cancelledMessage());
    }
    QNetworkReply* reply = postOnce(manager, prepareRequest(url, headers), body);
    // Noted right after sending, with no suspension between, so that the reply carries the refusal
    // count of that moment.
    ProxyLogins::instance().noteSent(reply);
    limitReadAhead(reply, readBufferSize);
    // From here the handle owns the reply: a throw below disposes of the stream, which aborts the
    // transfer.
    Handle stream(new HttpStream(reply, std::move(cancellation)));

    QVariant status;
    for (;;) {
        stream->throwIfCancelled();
        // The status is looked at before the end, so a short answer that has already finished
        // still opens and read delivers its body.
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            break;
        }
        if (reply->isFinished()) {
            stream->throwIfBroken();
            // Finished without a status and without an error: no HTTP answer at all.
            throw ConnectionFailure(QStringLiteral("No HTTP answer."),
                                    int(QNetworkReply::ProtocolFailure));
        }
        if (!co_await stream->waitUntil(deadline)) {
            throw TimeoutFailure(HttpClient::timeoutMessage());
        }
    }
    stream->m_status = status.toInt();
    co_return stream;
}

QCoro::Task<QByteArray> HttpStream::read(Clock::time_point deadline) {
    for (;;) {
        throwIfCancelled();
        // The pointer turns null when the reply is deleted elsewhere, for example together with
        // its manager.
        if (!m_reply) {
            throw ConnectionFailure(QStringLiteral("The answer is gone."),
                                    int(QNetworkReply::OperationCanceledError));
        }
        // Bytes come before the end: a finished reply may still hold the tail of the body. With
        // 1000 bytes left, this call returns them and the next one returns the empty array.
        if (m_reply->bytesAvailable() > 0) {
            QByteArray bytes = m_reply->read(readBufferSize);
            m_received += bytes.size();
            co_return bytes;
        }
        if (m_reply->isFinished()) {
            throwIfBroken();
            co_return QByteArray();
        }
        if (!co_await waitUntil(deadline)) {
            throw TimeoutFailure(HttpClient::timeoutMessage());
        }
    }
}

}  // namespace carvela
