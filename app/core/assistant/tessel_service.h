#pragma once

#include "core/assistant/tessel_answer.h"
#include "core/assistant/tessel_endpoints.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/session.h"
#include "core/platform/failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

namespace carvela {

class Cancellation;

Q_DECLARE_LOGGING_CATEGORY(lcAssistant)

// A failure of the assistant service; pages show a text of their own.
class TesselException : public Failure {
public:
    using Failure::Failure;
};

// The question request in key order (the order on the wire).
using TesselQuestion = QList<QPair<QString, QJsonValue>>;

// The parameters of the rating job, in their order on the wire.
using TesselParameters = QList<QPair<QString, QString>>;

// Time and size limits; tests shorten them.
struct TesselLimits {
    // The wait for the answer's status and headers.
    std::chrono::milliseconds head = std::chrono::seconds(90);
    // The wait for each next complete answer line. An assistant that
    // reports progress every few seconds never comes near it; one that
    // says nothing for this long is taken as gone.
    std::chrono::milliseconds line = std::chrono::seconds(45);
    // The complete answer of a rating.
    std::chrono::milliseconds feedback = std::chrono::seconds(30);
    // One answer line; far above any real answer with a table.
    qsizetype maxLine = 4 * 1024 * 1024;
    // The whole answer body, progress lines included.
    qsizetype maxBody = 32 * 1024 * 1024;
};

// Talks to the assistant: questions answered by a stream of JSON lines
// (progress lines, then the answer), the history clearing, and ratings sent
// as a SOAP job to the feedback endpoint. It keeps no conversation state;
// it owns its HTTP client and the requests in flight, which close() ends.
class TesselService {
public:
    using Progress = std::function<void(const QString&)>;

    using Limits = TesselLimits;

    explicit TesselService(std::shared_ptr<HttpClient> client = {}, Limits limits = Limits(),
                           TesselEndpoints endpoints = TesselEndpoints::standard());
    ~TesselService();
    TesselService(const TesselService&) = delete;
    TesselService& operator=(const TesselService&) = delete;

    // Sends the question and reads the answer stream; progress texts go to
    // the callback as they arrive. Fails with TesselException (see the
    // messages below), or CancelledFailure after close() or once stop is
    // cancelled (which ends this question's stream alone).
    QCoro::Task<TesselAnswer> ask(QString model, QString question, Session session,
                                  Progress progress = {}, std::shared_ptr<Cancellation> stop = {});
    // Sends a rating of an answer through the back office's request path.
    // A lost, late or unreadable answer leaves its outcome unknown
    // (Failure::outcomeUnknown()): the rating may have been stored.
    QCoro::Task<void> feedback(TesselAnswer answer, QString comment, bool like, QString question,
                               Session session);
    // Ends every request in flight; later calls fail at once.
    void close();

    // The question object; fails when the Session lacks what the assistant needs.
    static TesselQuestion questionBody(const Session& session, const QString& question,
                                       const QString& model);
    // Compact JSON, keys in order, UTF-8.
    static QByteArray encode(const TesselQuestion& question);
    // "pt-PT" for "PT", "en-GB" for "GB"...; "pt-PT" for anything unknown.
    static QString locale(const QString& language);

    static TesselParameters feedbackParameters(const TesselAnswer& answer, const QString& comment,
                                               bool like, const QString& question,
                                               const Session& session);
    // The rating envelope, exactly as posted.
    static QByteArray feedbackEnvelope(const TesselParameters& parameters, const QString& comId);
    // A random version-4 identifier in lower case.
    static QString guid();

    const TesselEndpoints& endpoints() const { return m_endpoints; }

    // The question that clears the assistant's history, and the kind of its answer.
    static QString clearHistoryQuestion();
    static QString historyClearedKind();

    // The fixed messages.
    static QString sessionEnded();
    static QString invalidModel();
    static QString timeoutText();
    static QString connectionText();
    static QString malformedText();
    static QString tooLargeText();
    static QString notCompletedText();

private:
    std::shared_ptr<HttpClient> m_client;
    Limits m_limits;
    TesselEndpoints m_endpoints;
    std::shared_ptr<Cancellation> m_cancellation;
};

}  // namespace carvela
