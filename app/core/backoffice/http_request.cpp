#include "core/backoffice/http_request.h"

#include "carvela/build_settings.h"
#include "core/backoffice/network_proxy.h"
#include "core/platform/failure.h"
#include "core/platform/tls.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QSysInfo>
#include <QtEndian>

namespace carvela {

namespace {

// How far Qt may read an answer ahead of the request path taking it.
constexpr qint64 kReadAhead = 256 * 1024;

// The charset parameter and the bare media type of a Content-Type value.
struct ContentType {
    QByteArray mediaType;
    QByteArray charset;
};

ContentType parseContentType(const QByteArray& value) {
    ContentType result;
    const QList<QByteArray> parts = value.split(';');
    result.mediaType = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset") {
            continue;
        }
        QByteArray charset = part.mid(eq + 1).trimmed();
        if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) {
            charset = charset.mid(1, charset.size() - 2);
        }
        result.charset = charset.trimmed();
        break;
    }
    return result;
}

// Charsets Qt does not know itself (windows-1252 and the like) go through ICU,
// stopping at the first byte that is not valid in them.
std::optional<QString> decodeWithIcu(const QByteArray& charset, const QByteArray& body) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.constData(), &status);
    if (U_FAILURE(status) || !converter) {
        return std::nullopt;
    }
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QString text(body.size() * 2 + 2, Qt::Uninitialized);
    const int32_t written =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                      body.constData(), int32_t(body.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    text.truncate(written);
    return text;
}

bool pairedSurrogates(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return false;
        }
    }
    return true;
}

// UTF-32 code units in their byte order (the mark's, else the machine's, as
// Qt reads them) are all Unicode scalar values.
bool scalarUnits(QStringConverter::Encoding encoding, const QByteArray& body) {
    bool big = encoding == QStringConverter::Utf32BE;
    if (encoding == QStringConverter::Utf32) {
        big = body.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)) ||
              (!body.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) &&
               QSysInfo::ByteOrder == QSysInfo::BigEndian);
    }
    for (qsizetype i = 0; i + 4 <= body.size(); i += 4) {
        const char32_t unit = big ? qFromBigEndian<quint32>(body.constData() + i)
                                  : qFromLittleEndian<quint32>(body.constData() + i);
        if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) {
            return false;
        }
    }
    return true;
}

// Qt's UTF-16 and UTF-32 decoders report nothing: a code unit cut in half, an
// unpaired surrogate or a UTF-32 unit past U+10FFFF would come through as text.
bool checkedByQt(QStringConverter::Encoding encoding, const QByteArray& body, const QString& text) {
    switch (encoding) {
        case QStringConverter::Utf16:
        case QStringConverter::Utf16LE:
        case QStringConverter::Utf16BE:
            return body.size() % 2 == 0 && pairedSurrogates(text);
        case QStringConverter::Utf32:
        case QStringConverter::Utf32LE:
        case QStringConverter::Utf32BE:
            return body.size() % 4 == 0 && scalarUnits(encoding, body);
        default:
            return true;
    }
}

// A request body that can be read once. Qt rewinds the body before it sends a
// request again; this one refuses once anything was read, so the second send
// fails with ContentReSendError instead of reaching the peer twice.
class OnceBody final : public QIODevice {
public:
    explicit OnceBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return (m_data.size() - m_position) + QIODevice::bytesAvailable();
    }
    qint64 size() const override { return m_data.size(); }
    bool reset() override { return m_position == 0; }
    bool atEnd() const override { return m_position >= m_data.size(); }
    // Qt reads the body only once its connection is up (and, over TLS,
    // encrypted): from then on the peer may have had it.
    bool left() const { return m_position > 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_position);
        if (n <= 0) {
            return m_position >= m_data.size() ? -1 : 0;
        }
        memcpy(data, m_data.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
};

}  // namespace

bool bodyLeft(const QNetworkReply* reply) {
    for (const QObject* child : reply->children()) {
        if (const auto* body = dynamic_cast<const OnceBody*>(child)) {
            return body->left();
        }
    }
    return false;
}

bool isHttpStatusError(int code) {
    // The codes Qt gives for answers that did arrive with an error status.
    const auto error = QNetworkReply::NetworkError(code);
    return (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

QByteArray bodyCharset(const QByteArray& contentType) {
    const ContentType type = parseContentType(contentType);
    if (!type.charset.isEmpty()) {
        return type.charset;
    }
    return type.mediaType == "application/json" ? QByteArray("UTF-8") : QByteArray("ISO-8859-1");
}

std::optional<QString> decodeBody(const QByteArray& contentType, const QByteArray& body) {
    const QByteArray charset = bodyCharset(contentType);
    if (auto encoding = QStringConverter::encodingForName(charset.constData())) {
        // Stateless: a sequence cut off at the end is an error, not dropped.
        QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(body);
        if (decoder.hasError() || !checkedByQt(*encoding, body, text)) {
            return std::nullopt;
        }
        return text;
    }
    return decodeWithIcu(charset, body);
}

HttpClient::HttpClient(QNetworkAccessManager* manager, std::chrono::milliseconds limit)
    : m_manager(manager), m_limit(limit), m_maxAnswerBytes(build::maxAnswerBytes) {}

QString HttpClient::timeoutMessage() {
    return QStringLiteral("O serviço não respondeu a tempo.");
}

std::shared_ptr<HttpClient> HttpClient::standard() {
    static std::shared_ptr<HttpClient> client = std::make_shared<HttpClient>();
    return client;
}

namespace {

// One manager for the whole process, so connections and their TLS set-up
// are reused. It goes while the application object still exists: its kept
// connections close their TLS sockets then, which needs the application.
QNetworkAccessManager* processManager() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        qAddPostRoutine([] {
            // Requests still under way end now, so that whatever waits on
            // them ends too instead of waiting past the process.
            // A waiting coroutine resumes from a queued call: deliver those
            // while the application still exists, a few rounds deep.
            if (manager) {
                for (auto* reply : manager->findChildren<QNetworkReply*>()) {
                    reply->abort();
                }
                for (int round = 0; round < 4; ++round) {
                    QCoreApplication::sendPostedEvents();
                }
            }
            delete manager.data();
        });
    }
    return manager;
}

}  // namespace

QNetworkAccessManager* HttpClient::manager() const {
    QNetworkAccessManager* manager = m_manager ? m_manager : processManager();
    answerProxyLogins(manager);
    return manager;
}

QCoro::Task<bool> HttpClient::loginToProxy(const ProxyFailure& failure, const QUrl& url,
                                           int attempt) {
    // A proxy that asked for a login forwarded nothing: once one is given,
    // the request goes again. A few rounds at most, in case the proxy keeps
    // asking whatever it is given.
    if (failure.problem() != ProxyFailure::Problem::Login || attempt >= 4) {
        co_return false;
    }
    auto obtaining = ProxyLogins::instance().obtain(proxyFor(url));
    co_return co_await std::move(obtaining);
}

QNetworkRequest prepareRequest(const QUrl& url, const HttpClient::Headers& headers) {
    QNetworkRequest request(url);
    if (url.scheme() == QLatin1String("https")) {
        request.setSslConfiguration(tlsConfigurationFor(url));
    }
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    // A plain request through a proxy carries the proxy's login from the
    // start: Qt would answer a 407 by sending the body again, which a post
    // here refuses (see postOnce). A tunnel's login is given by Qt itself.
    const QByteArray proxyLogin = ProxyLogins::instance().authorizationFor(url);
    if (!proxyLogin.isEmpty()) {
        request.setRawHeader("Proxy-Authorization", proxyLogin);
    }
    // Only the given headers: no cookies kept or sent, no cache, and a
    // redirect is an answer like any other rather than a second request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

void limitReadAhead(QNetworkReply* reply, qint64 bytes) {
    // Qt's transfer thread learns of the size when its side of the reply is
    // made, but stops reading the socket only when told again afterwards: a
    // post makes its side on the next turn of the event loop, a get at once.
    // The second telling lands in that thread before any answer can.
    reply->setReadBufferSize(bytes);
    QMetaObject::invokeMethod(
        reply, [reply, bytes] { reply->setReadBufferSize(bytes); }, Qt::QueuedConnection);
}

QNetworkReply* postOnce(QNetworkAccessManager* manager, QNetworkRequest request, QByteArray body) {
    // Unbuffered with its length known, so that Qt reads the body from the
    // device itself rather than from a copy it could rewind.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* upload = new OnceBody(std::move(body));
    QNetworkReply* reply = manager->post(request, upload);
    upload->setParent(reply);
    return reply;
}

QCoro::Task<HttpAnswer> HttpClient::post(QUrl url, Headers headers, QByteArray body,
                                         Pieces pieces) const {
    auto answer = exchange(std::move(url), std::move(headers), std::move(body), std::move(pieces));
    co_return co_await std::move(answer);
}

QCoro::Task<HttpAnswer> HttpClient::get(QUrl url, Headers headers) const {
    auto answer = exchange(std::move(url), std::move(headers), std::nullopt, {});
    co_return co_await std::move(answer);
}

QCoro::Task<HttpAnswer> HttpClient::exchange(QUrl url, Headers headers,
                                             std::optional<QByteArray> body, Pieces pieces) const {
    // Everything is taken from the client before the first suspension: a
    // client may be a temporary that is gone by then.
    QNetworkAccessManager* const through = manager();
    const std::chrono::milliseconds timeLimit = limit();
    const qint64 cap = m_maxAnswerBytes;
    for (int attempt = 0;; ++attempt) {
        const QNetworkRequest request = prepareRequest(url, headers);
        QNetworkReply* reply = body ? postOnce(through, request, *body) : through->get(request);
        ProxyLogins::instance().noteSent(reply);
        std::optional<ProxyFailure> refused;
        try {
            auto answer = receive(reply, timeLimit, cap, pieces, attempt);
            co_return co_await std::move(answer);
        } catch (const ProxyFailure& failure) {
            refused = failure;
        }
        auto login = loginToProxy(*refused, url, attempt);
        if (!co_await std::move(login)) {
            throw *refused;
        }
    }
}

QCoro::Task<HttpAnswer> HttpClient::receive(QNetworkReply* reply, std::chrono::milliseconds limit,
                                            qint64 cap, Pieces pieces, int attempt) {
    // Deleted once read (below) or once stopped. Not on finished() from the
    // start: the deferred delete would land before the waiting coroutine is
    // resumed and take its resumption with it.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });

    // The body is taken from the reply as it arrives, and Qt reads no more
    // than kReadAhead ahead of that: otherwise a fast peer fills Qt's buffers
    // far past the cap before the event loop gets round to counting.
    limitReadAhead(reply, kReadAhead);
    // What has come so far: into one array sized by the announced length,
    // else in the pieces as they came, joined once at the end. Growing one
    // array as it goes would copy it again and again, and the allocator keeps
    // the old copies: a refused answer would cost twice the cap.
    struct Download {
        QByteArray body;
        QByteArrayList pieces;
        qint64 size = 0;
        bool tooLarge = false;
        bool sized = false;

        QByteArray whole() {
            if (pieces.isEmpty()) {
                return std::move(body);
            }
            if (pieces.size() == 1) {
                return std::move(pieces.first());
            }
            QByteArray joined;
            joined.reserve(qsizetype(size));
            for (QByteArray& piece : pieces) {
                joined.append(piece);
                piece = QByteArray();
            }
            pieces.clear();
            return joined;
        }
    };
    auto download = std::make_shared<Download>();
    // The size cap, checked while the answer arrives: first its announced
    // length, then what has come so far.
    auto take = [reply, cap, download, pieces = std::move(pieces), attempt] {
        if (download->tooLarge) {
            return;
        }
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 available = reply->bytesAvailable();
        if ((announced.isValid() && announced.toLongLong() > cap) ||
            download->size + available > cap) {
            download->tooLarge = true;
            reply->abort();
            return;
        }
        if (download->size == 0 && !download->sized && announced.toLongLong() > 0 &&
            reply->rawHeader("Content-Encoding").isEmpty()) {
            download->body.reserve(qsizetype(announced.toLongLong()));
            download->sized = true;
        }
        if (available <= 0) {
            return;
        }
        QByteArray piece = reply->read(available);
        download->size += piece.size();
        if (pieces) {
            pieces(attempt, reply->rawHeader("Content-Type"), piece);  // shares the bytes
        }
        if (download->sized) {
            download->body.append(piece);
        } else {
            download->pieces.append(std::move(piece));
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, take);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

    bool finished = reply->isFinished();
    if (!finished) {
        finished = (co_await qCoro(reply, &QNetworkReply::finished, limit)).has_value();
    }
    if (finished) {
        take();  // what came with the end
    }
    if (download->tooLarge) {
        // An answer came, so the request had reached the peer.
        throw AnswerTooLargeFailure(QStringLiteral("The answer is larger than %1 bytes.").arg(cap),
                                    Outcome::Unknown);
    }
    if (!finished) {
        // Stopped, not abandoned: an abandoned reply keeps its connection
        // (six per host) until it ends, and later requests queue behind it.
        reply->abort();
        throw TimeoutFailure(timeoutMessage());
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    if (auto failure = proxyFailureOf(reply, bodyLeft(reply) ? Outcome::Unknown : Outcome::Known)) {
        throw *failure;
    }
    if (!statusAttribute.isValid() ||
        (error != QNetworkReply::NoError && !isHttpStatusError(int(error)))) {
        throw ConnectionFailure(reply->errorString(), int(error),
                                bodyLeft(reply) ? Outcome::Unknown : Outcome::Known);
    }

    HttpAnswer answer;
    answer.status = statusAttribute.toInt();
    answer.contentType = reply->rawHeader("Content-Type");
    answer.body = download->whole();

    // A body cut short can still end without an error; the length tells.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && reply->rawHeader("Content-Encoding").isEmpty() &&
        answer.body.size() < length.toLongLong()) {
        throw ConnectionFailure(QStringLiteral("The answer ended before its announced length."),
                                int(QNetworkReply::RemoteHostClosedError), Outcome::Unknown);
    }
    co_return answer;
}

}  // namespace carvela
