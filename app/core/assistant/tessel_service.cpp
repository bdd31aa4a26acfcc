/*
 * Sends a question as one JSON body and reads the reply as a stream of JSON lines; ratings go out
 * as SOAP jobs to an endpoint of their own. A question passes from questionBody() through encode()
 * to streamAnswer(), where LineSplitter cuts the chunks into lines and AnswerReader keeps the
 * latest final one. What fails during the stream or the rating's post leaves through
 * rethrowMapped(), which gives transport failures their fixed texts and lets other types through.
 * Both request paths watch m_cancellation, which nothing here resets, so a closed service stays
 * closed.
 */
#include "core/assistant/tessel_service.h"

#include "carvela/build_settings.h"
#include "core/assistant/line_splitter.h"
#include "core/backoffice/http_stream.h"
#include "core/backoffice/soap_client.h"
#include "core/backoffice/soap_verdict.h"
#include "core/backoffice/xml_document.h"
#include "core/i18n/languages.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

namespace carvela {

Q_LOGGING_CATEGORY(lcAssistant, "carvela.core.assistant")

namespace {

using Clock = std::chrono::steady_clock;

// The longest the answer reader keeps the event loop to itself.
constexpr auto kBreath = std::chrono::milliseconds(8);

// Walks the UTF-8 bytes, not the characters: bytes from 0x80 up are copied as they are, so "é"
// goes out as C3 A9. The test against 0x20 needs the unsigned copy, because where char is signed
// those bytes are negative and would be escaped as control characters.
void appendJsonString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// 0, false and "0" mark a progress line; anything else, or nothing, a final one.
bool isProgressLine(const QJsonValue& end) {
    // The string form is compared exactly, so "false" or "00" makes a final line.
    return (end.isDouble() && end.toDouble() == 0) || (end.isBool() && !end.toBool()) ||
           (end.isString() && end.toString() == QLatin1String("0"));
}

// Strict UTF-8: nullopt for bytes that are not valid.
std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() returns a lazy object; the conversion to QString does the work. With auto here,
    // hasError() would be asked before anything was decoded. The Stateless flag makes a sequence
    // cut off at the end an error too.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The reading state of one answer stream.
struct AnswerReader {
    TesselService::Progress progress;
    // The last final line read so far. A later final line replaces it, while progress lines leave
    // it alone.
    std::optional<TesselAnswer> current;

    void line(const QByteArray& bytes) {
        const std::optional<QString> text = strictUtf8(bytes);
        if (!text) {
            throw TesselException(TesselService::malformedText());
        }
        // An empty text is a parse error to QJsonDocument, so blank lines have to leave before the
        // parser sees them.
        if (text->trimmed().isEmpty()) {
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            throw TesselException(TesselService::malformedText());
        }
        const QJsonObject object = document.object();
        // Any "detail" other than null ends the stream with that value as the message, even if the
        // same line carries an answer. A string is taken as it is; an object or array becomes
        // compact JSON.
        if (const QJsonValue detail = object.value(QLatin1String("detail"));
            !detail.isUndefined() && !detail.isNull()) {
            throw TesselException(jsonText(detail));
        }
        TesselAnswer answer = TesselAnswer::fromJson(object);
        if (isProgressLine(object.value(QLatin1String("fim")))) {
            if (!answer.text.isEmpty() && progress) {
                progress(answer.text);
            }
            return;
        }
        current = std::move(answer);
    }
};

// Everything it needs comes by value: the service may be gone by the time
// the stream resumes (its close() cancels the stream, which then ends here).
QCoro::Task<TesselAnswer> streamAnswer(std::shared_ptr<HttpClient> client,
                                       TesselService::Limits limits,
                                       std::shared_ptr<Cancellation> cancellation, QUrl url,
                                       QByteArray body, TesselService::Progress progress) {
    const HttpClient::Headers headers = {
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8")},
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/x-ndjson")},
        {QByteArrayLiteral("x-ai-stream"), QByteArrayLiteral("1")},
    };
    // Tasks are made first and awaited apart: GCC 12 may destroy the
    // temporaries of a co_await expression twice.
    auto opening = HttpStream::open(*client, url, headers, body, limits.head, cancellation);
    const HttpStream::Handle stream = co_await std::move(opening);
    // Checked before the body is read, so the body of an error status is never parsed as answer
    // lines.
    if (stream->status() < 200 || stream->status() > 299) {
        throw TesselException(QStringLiteral("HTTP %1").arg(stream->status()));
    }

    LineSplitter splitter(limits.maxLine);
    AnswerReader reader{std::move(progress), std::nullopt};
    qsizetype total = 0;
    // Moved on only when a chunk completes a line. With the default 45 seconds, a peer that sends
    // a few bytes every 10 seconds but no line end still runs out of time; a progress line starts
    // the wait afresh.
    auto deadline = Clock::now() + limits.line;
    auto lastBreath = Clock::now();
    for (;;) {
        const QByteArray chunk = co_await stream->read(deadline);
        if (chunk.isEmpty()) {
            break;
        }
        // Counts raw bytes, line ends included, and is tested before the chunk is split. A body of
        // exactly maxBody bytes still passes.
        total += chunk.size();
        if (total > limits.maxBody) {
            throw TesselException(TesselService::tooLargeText());
        }
        QList<QByteArray> lines;
        // LineTooLong is an empty struct without text or outcome, so it becomes a TesselException
        // here.
        try {
            lines = splitter.feed(chunk);
        } catch (const LineSplitter::LineTooLong&) {
            throw TesselException(TesselService::tooLargeText());
        }
        if (!lines.isEmpty()) {
            deadline = Clock::now() + limits.line;
        }
        for (const QByteArray& line : lines) {
            reader.line(line);
            // The progress callback runs the caller's code and may cancel. If a chunk holds three
            // lines and the callback for the first one cancels, the second and third are never
            // reported.
            if (cancellation->isCancelled()) {
                throw CancelledFailure(QStringLiteral("The request was cancelled."));
            }
        }
        // A fast stream keeps bytes waiting after every chunk; the window
        // gets its turn at least every few milliseconds all the same.
        if (Clock::now() - lastBreath > kBreath) {
            auto pause = QCoro::sleepFor(std::chrono::milliseconds(0));
            co_await std::move(pause);
            // Taken after the pause, so the time the event loop spent on other work does not count
            // against the next stretch.
            lastBreath = Clock::now();
        }
    }
    // A stream may end without a line end after its answer; without this step that last line would
    // be lost.
    if (const auto last = splitter.finish()) {
        reader.line(*last);
    }
    // A stream with nothing but progress lines leaves current empty, and a final line may carry
    // only white space. Neither counts as an answer, so a caller that gets a result has text to
    // show.
    if (!reader.current || reader.current->text.trimmed().isEmpty()) {
        throw TesselException(TesselService::malformedText());
    }
    co_return std::move(*reader.current);
}

// The failure mapping of everything after the request body was built; whether
// the peer may have acted on the request stays with the failure. The proxy's
// failures stay as they are, so that the page can say what the proxy did.
[[noreturn]] void rethrowMapped(std::exception_ptr failure) {
    // Throws the stored failure again to sort it by type. TesselException matches none of these
    // handlers and passes through unchanged, so a "detail" text or an HTTP status from
    // streamAnswer() reaches the caller as it was. Each mapped failure hands its outcome() on;
    // dropping it would lose whether the request may have taken effect.
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutFailure& e) {
        throw TesselException(TesselService::timeoutText(), e.outcome());
    } catch (const AnswerTooLargeFailure& e) {
        throw TesselException(TesselService::tooLargeText(), e.outcome());
    } catch (const ProxyFailure& e) {
        qCInfo(lcAssistant).noquote() << "the proxy failed the request:" << e.message();
        // A bare throw passes on the same object with its full type, which the page needs to read
        // the proxy's problem.
        throw;
    } catch (const ConnectionFailure& e) {
        qCInfo(lcAssistant).noquote() << "connection failed:" << e.message();
        throw TesselException(TesselService::connectionText(), e.outcome());
    }
}

// The rating as the request path posts it: the nil session key, the job on
// the line of the session, to the feedback endpoint, Content-Type first. The
// parameters begin with the action.
SoapJob ratingSoapJob(TesselParameters parameters, const QString& comId, const QUrl& feedback) {
    SoapJob job;
    // takeFirst() also removes the entry, so it must run before the list is moved into the job. Of
    // the eleven pairs from feedbackParameters(), the first becomes the action and ten stay as
    // parameters. The list came by value, so the caller's copy keeps all of them.
    job.action = parameters.isEmpty() ? QString() : parameters.takeFirst().second;
    job.session = QString::fromLatin1(nilGuid);
    job.comId = comId;
    job.parameters = std::move(parameters);
    job.layout = EnvelopeLayout::JobOnOneLine;
    job.endpoint = feedback;
    job.contentTypeFirst = true;
    return job;
}

}  // namespace

TesselEndpoints TesselEndpoints::standard() {
    return {QUrl(QString::fromUtf8(build::assistantEndpoint)),
            QUrl(QString::fromUtf8(build::feedbackEndpoint))};
}

TesselService::TesselService(std::shared_ptr<HttpClient> client, Limits limits,
                             TesselEndpoints endpoints)
    : m_client(client ? std::move(client) : HttpClient::standard()),
      m_limits(limits),
      m_endpoints(std::move(endpoints)),
      m_cancellation(std::make_shared<Cancellation>()) {
    // An address left empty is the build's: a rating must never go to the
    // back office's own endpoint, which an empty job endpoint would mean.
    const TesselEndpoints fixed = TesselEndpoints::standard();
    // Each address is filled in by itself: a caller that gives only a stream address still gets
    // the build's feedback address.
    if (m_endpoints.stream.isEmpty()) {
        m_endpoints.stream = fixed.stream;
    }
    if (m_endpoints.feedback.isEmpty()) {
        m_endpoints.feedback = fixed.feedback;
    }
}

// Requests may outlive the service. ask() and feedback() read members only before their first
// co_await and then work on their own copies and shared pointers; a member read added after a
// co_await could touch a destroyed object.
TesselService::~TesselService() {
    close();
}

void TesselService::close() {
    m_cancellation->cancel();
}

// The arguments come by value because the coroutine can go on after the caller's own variables are
// gone; references would dangle after the first suspension.
QCoro::Task<TesselAnswer> TesselService::ask(QString model, QString question, Session session,
                                             Progress progress,
                                             std::shared_ptr<Cancellation> stop) {
    // Its failures end the operation before anything is sent.
    const QByteArray body = encode(questionBody(session, question, model));
    // This question's own cancellation: closing the service or the caller's
    // stop ends it; stopping it ends no other request.
    const auto cancellation = std::make_shared<Cancellation>();
    for (const std::shared_ptr<Cancellation>& source : {m_cancellation, stop}) {
        if (!source) {
            continue;
        }
        // A signal emitted before the connection is made is not delivered, so a source that is
        // already cancelled has to be asked directly.
        if (source->isCancelled()) {
            cancellation->cancel();
        }
        // With this question's cancellation as the receiver, Qt drops the connection when it is
        // destroyed. Otherwise every finished question would leave one behind on the service's
        // long-lived m_cancellation.
        QObject::connect(source.get(), &Cancellation::cancelled, cancellation.get(),
                         &Cancellation::cancel);
    }
    std::exception_ptr failure;
    try {
        auto reading = streamAnswer(m_client, m_limits, cancellation, m_endpoints.stream, body,
                                    std::move(progress));
        co_return co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();  // mapped below, outside the handler
    }
    // Reached only with a failure stored, since the try block either returns or throws.
    // rethrowMapped() does not return, so no co_return follows.
    rethrowMapped(failure);
}

QCoro::Task<void> TesselService::feedback(TesselAnswer answer, QString comment, bool like,
                                          QString question, Session session) {
    const SoapJob job = ratingSoapJob(feedbackParameters(answer, comment, like, question, session),
                                      guid(), m_endpoints.feedback);
    // A copy, because setLimit() on the shared client would change the limit for its other users
    // as well.
    auto client = std::make_shared<HttpClient>(*m_client);
    client->setLimit(m_limits.feedback);
    const std::shared_ptr<Cancellation> cancellation = m_cancellation;
    if (cancellation->isCancelled()) {
        throw CancelledFailure(QStringLiteral("The service is closed."));
    }
    HttpAnswer reply;
    std::exception_ptr failure;
    try {
        auto posting = CustomerSoap(client).post(job);
        reply = co_await std::move(posting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        rethrowMapped(failure);
    }
    // close() may have been called while the post was under way; the call then ends as cancelled,
    // even if the reply says the rating was stored.
    if (cancellation->isCancelled()) {
        throw CancelledFailure(QStringLiteral("The service is closed."));
    }
    // A status page or an answer that cannot be read does not say whether
    // the rating was stored; a fault or an Error text says it was not.
    SoapReading reading;
    // The same nil key that ratingSoapJob() puts into the job; the two have to change together.
    reading.sessionKey = QString::fromLatin1(nilGuid);
    reading.statusFirst = true;
    reading.strictUtf8 = true;
    reading.nestedResult = true;
    const SoapVerdict verdict = readSoapAnswer(reply, reading);
    switch (verdict.kind) {
        case SoapVerdict::Kind::Status:
            qCWarning(lcAssistant) << "the rating was answered with HTTP status" << verdict.status;
            throw TesselException(QStringLiteral("HTTP %1").arg(verdict.status), verdict.outcome);
        case SoapVerdict::Kind::Unreadable:
            // Unknown tells the caller that the rating may be stored, so that it is not simply
            // sent again.
            throw TesselException(malformedText(), Outcome::Unknown);
        case SoapVerdict::Kind::Fault:
        case SoapVerdict::Kind::Refused:
            throw TesselException(verdict.text);
        case SoapVerdict::Kind::Accepted:
            break;
    }
    // An accepted reply must also carry a result; an empty one is reported as not completed.
    if (verdict.result.isEmpty()) {
        throw TesselException(notCompletedText());
    }
}

TesselQuestion TesselService::questionBody(const Session& session, const QString& question,
                                           const QString& model) {
    const QString user = session.valueOr(session_key::user, QString()).trimmed();
    const QString company = session.valueOr(session_key::company, QString()).trimmed();
    const QString key = session.valueOr(session_key::session, QString()).trimmed();
    const QString server = session.valueOr(session_key::server, QString()).trimmed();
    // Kept as it stands, unlike the four values above. Only the copy that is parsed below is
    // trimmed, so " 3" passes the check and is sent as " 3".
    const QString level = session.valueOr(session_key::level, QString());

    // Anchored, so the whole key must have the form 8-4-4-4-12 in hex digits; a key in braces or
    // with text around it is refused.
    static const QRegularExpression guidForm(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}")));
    bool userRead = false;
    bool levelRead = false;
    const qlonglong userNumber = user.toLongLong(&userRead);
    const int levelNumber = level.trimmed().toInt(&levelRead);
    // Missing values arrive here as empty texts and fail the same tests as bad ones: a user "0" or
    // "12a", or a level of 9, gives the same failure as no session at all. As this stands before
    // the model check, a bad session is reported first when both are wrong.
    const bool usable = userRead && userNumber >= 1 && !company.isEmpty() &&
                        guidForm.match(key).hasMatch() && !server.isEmpty() && levelRead &&
                        levelNumber >= 0 && levelNumber <= 8;
    if (!usable) {
        throw TesselException(sessionEnded());
    }
    if (model != QLatin1String("rapido") && model != QLatin1String("medio")) {
        throw TesselException(invalidModel());
    }
    // A list of pairs keeps this order on the wire, whereas QJsonObject would sort the keys.
    return {
        {QStringLiteral("prompt"), question},
        {QStringLiteral("user"), user},
        {QStringLiteral("empresa"), company},
        {QStringLiteral("sessao"), key},
        {QStringLiteral("nivel"), level},
        {QStringLiteral("servidor"), server},
        {QStringLiteral("lingua"),
         locale(session.valueOr(session_key::language, QStringLiteral("PT")))},
        {QStringLiteral("modulo"), QStringLiteral("Transportes")},
        {QStringLiteral("programa"), QStringLiteral("Nortiva")},
        {QStringLiteral("modelo"), model},
        {QStringLiteral("quem"), QStringLiteral("app_carvela")},
        {QStringLiteral("query"), QString()},
        {QStringLiteral("file_id"), QJsonValue::Null},
        {QStringLiteral("ficheiro"), QString()},
        {QStringLiteral("humor"), QStringLiteral("0")},
        {QStringLiteral("modo_teste"), false},
    };
}

QByteArray TesselService::encode(const TesselQuestion& question) {
    QByteArray out;
    out += '{';
    bool first = true;
    for (const auto& [name, value] : question) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendJsonString(out, name);
        out += ':';
        if (value.isString()) {
            appendJsonString(out, value.toString());
        } else if (value.isBool()) {
            out += value.toBool() ? "true" : "false";
        } else {
            // Everything that is neither string nor bool becomes null, a number included.
            // questionBody() therefore passes its numbers as strings, such as "0" for "humor"; a
            // numeric value added there needs a branch here.
            out += "null";
        }
    }
    out += '}';
    return out;
}

QString TesselService::locale(const QString& language) {
    static const QHash<QString, QString> tags = {
        {"PT", "pt-PT"}, {"BR", "pt-BR"}, {"ES", "es-ES"}, {"GL", "gl-ES"}, {"CA", "ca-ES"},
        {"EU", "eu-ES"}, {"FR", "fr-FR"}, {"DE", "de-DE"}, {"IT", "it-IT"}, {"NL", "nl-NL"},
        {"GA", "ga-IE"}, {"SV", "sv-SE"}, {"DA", "da-DK"}, {"FI", "fi-FI"}, {"NB", "nb-NO"},
        {"GB", "en-GB"}, {"US", "en-US"},
    };
    return tags.value(languageCode(language), QStringLiteral("pt-PT"));
}

TesselParameters TesselService::feedbackParameters(const TesselAnswer& answer,
                                                   const QString& comment, bool like,
                                                   const QString& question,
                                                   const Session& session) {
    QString ideal = answer.text;
    // A liked answer is its own ideal. For a disliked one the trimmed comment takes that place,
    // and a comment of spaces alone becomes "Not OK".
    if (!like) {
        ideal = comment.trimmed().isEmpty() ? QStringLiteral("Not OK") : comment.trimmed();
    }
    const QString who =
        session.value(session_key::email).value_or(session.valueOr(session_key::user, QString()));
    // The action has to stay first, because ratingSoapJob() takes the first pair as the job's
    // action whatever its name. Without a request id, "Modulo" ends right after the colon.
    return {
        {QStringLiteral("Action"), QStringLiteral("IA.PUT_QUESTION")},
        {QStringLiteral("Empresa"), session.valueOr(session_key::company, QString())},
        {QStringLiteral("Pergunta"), question},
        {QStringLiteral("Resposta"), answer.text},
        {QStringLiteral("Ideal"), ideal},
        {QStringLiteral("Programa"), QStringLiteral("Tessel")},
        {QStringLiteral("Modulo"),
         QStringLiteral("CarvelaApp:") + answer.requestId.value_or(QString())},
        {QStringLiteral("Nivel"), session.valueOr(session_key::level, QString())},
        {QStringLiteral("Like"), like ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Utilizador"), who},
        {QStringLiteral("Origem"), QStringLiteral("app_carvela")},
    };
}

QByteArray TesselService::feedbackEnvelope(const TesselParameters& parameters,
                                           const QString& comId) {
    // Built from the same job function as feedback(), so the layout and the split of the action
    // cannot drift apart. The address stays empty because nothing is posted here.
    return CustomerSoap::envelope(ratingSoapJob(parameters, comId, QUrl()));
}

QString TesselService::guid() {
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    std::array<quint8, 16> bytes;
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // Puts the version, 4, into the upper half of byte 6 and keeps the random lower half: 0xB7
    // becomes 0x07, then 0x47. Byte 6 starts at hex digit 12, so the third group begins with 4.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to 10 for the variant: 0xD2 becomes 0x12, then 0x92. The fourth group
    // therefore begins with 8, 9, a or b.
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex());
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) +
           u'-' + hex.mid(20, 12);
}

QString TesselService::clearHistoryQuestion() {
    return QStringLiteral("command clear history");
}

QString TesselService::historyClearedKind() {
    return QStringLiteral("history_cleared");
}

QString TesselService::sessionEnded() {
    return QStringLiteral("Sessão terminada. Volte a entrar.");
}
QString TesselService::invalidModel() {
    return QStringLiteral("Modelo inválido.");
}
QString TesselService::timeoutText() {
    return QStringLiteral("Tempo limite excedido.");
}
QString TesselService::connectionText() {
    return QStringLiteral("Falha ao conectar com o servidor");
}
// Shared by invalid UTF-8, lines that are not JSON objects, streams that end without an answer
// text and unreadable rating replies.
QString TesselService::malformedText() {
    return QStringLiteral("Erro ao processar resposta do servidor");
}
// Covers a line over maxLine, a body over maxBody and the client's own AnswerTooLargeFailure.
QString TesselService::tooLargeText() {
    return QStringLiteral("Resposta do servidor demasiado grande.");
}
QString TesselService::notCompletedText() {
    return QStringLiteral("Não foi possível concluir a operação.");
}

}  // namespace carvela
