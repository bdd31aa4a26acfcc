#pragma once

#include "core/backoffice/backoffice_context.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "core/backoffice/xml_document.h"
#include "core/i18n/languages.h"
#include "core/platform/failure.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace carvela {

// Named text parameters of an action, in their order on the wire.
using SoapParameters = QList<QPair<QString, QString>>;

// The session key sent where no session exists yet.
inline constexpr char nilGuid[] = "00000000-0000-0000-0000-000000000000";

Q_DECLARE_LOGGING_CATEGORY(lcBackoffice)

// Where the line feeds of an envelope go. Lines: after the declaration, the
// envelope's start tag and the body's, and before the body's end (the
// actions' envelope and the rating's). Compact: after the declaration only
// (the company record's).
enum class EnvelopeLayout { Lines, Compact };

// One job for the back office as the request path posts it: the job's text
// inside the envelope's <job> element, the session key before it.
struct SoapJob {
    QString action;   // named in the log; the job text carries it on the wire
    QString session;  // escaped into <Session>
    QString job;      // the text between <job> and </job>, as written
    EnvelopeLayout layout = EnvelopeLayout::Lines;
    QUrl endpoint;  // empty: the current endpoint, read when posting
    // The rating's peer is sent Content-Type before SOAPAction.
    bool contentTypeFirst = false;
};

// Client of the back office's SOAP operation `Mob`: builds the envelope,
// posts it to the context's endpoint and turns every fault into a Failure.
// A new one is made for every action; it holds only its context.
class CustomerSoap {
public:
    explicit CustomerSoap(BackofficeContext context = {});
    explicit CustomerSoap(std::shared_ptr<HttpClient> client);

    // The language code of a tag or a code: "pt-PT" and "pt_BR" give "PT",
    // "en-US" gives "US", "ES-GA" gives "GL", "" gives "PT".
    static QString languageCode(const QString& language) { return carvela::languageCode(language); }

    // The URI now held by ApiEndpoint::current().
    static QUrl endpoint();

    // Posts the action and gives the answer document. Fails with
    // ServiceFailure (fault, status, Error element, invalid answer),
    // TimeoutFailure or ConnectionFailure. The outcome of a fault or an
    // Error element is known (the back office refused); that of an answer
    // lost, cut short, unreadable, late or with an error status and no fault
    // is unknown (see Failure::outcome()).
    QCoro::Task<XmlDocument> call(QString action, SoapParameters parameters = {},
                                  QString session = QString::fromLatin1(nilGuid)) const;

    // The one way a job goes to the back office: wraps it in the envelope,
    // posts it once with the two SOAP headers and gives back the whole
    // answer, whatever its status. Every envelope variant comes through
    // here, with the path's time limit, size cap and failures (an answer
    // too large is an unknown outcome); each failure is logged with the
    // job's action. Reading the answer is the caller's; pieces, when given,
    // sees the body as it arrives (HttpClient::Pieces).
    QCoro::Task<HttpAnswer> post(SoapJob job, HttpClient::Pieces pieces = {}) const;

    // The envelope of a job, byte for byte as posted.
    static QByteArray wrap(const SoapJob& job);

    // The outcome of an answer with an error status: known when it carries
    // a SOAP fault (the back office refused), unknown otherwise (a proxy's
    // page, an unreadable body: the job may have been carried out).
    static Outcome statusOutcome(const HttpAnswer& answer);

    // Signs in; fails as call does, or with FormatFailure when the answer
    // holds no valid session of an entity.
    QCoro::Task<Session> login(QString email, QString password) const;

    // An answer body as a document, decoded by the charset its content type
    // names; nullopt when it cannot be decoded or is not well-formed XML.
    static std::optional<XmlDocument> parseAnswer(const QByteArray& contentType,
                                                  const QByteArray& body);

    // The value rule: trimmed inner text of the first leaf element named
    // name (local name), else of the first such element; "" when none.
    static QString value(const XmlDocument& document, QStringView name);

    // The row rule: one row per leaf element named rowStart, with the leaf
    // siblings that follow it up to the next rowStart.
    static QList<Row> rows(const XmlDocument& document, QStringView rowStart);
    // The same from a document that is not read again: what the rows were
    // made from is let go as they are made (when no other copy shares it),
    // so the rows and the whole tree are never held at once. Each row has
    // room for spare more fields, for a caller that adds its own.
    static QList<Row> rows(XmlDocument&& document, QStringView rowStart, qsizetype spare = 0);
    // The same on a worker thread for a large document (in place for a small
    // one), so that the window keeps drawing while tens of thousands of rows
    // are made.
    static QCoro::Task<QList<Row>> rowsAside(XmlDocument document, QString rowStart,
                                             qsizetype spare = 0);

    // The request body, exactly as posted; timestamp in microseconds since 1970.
    static QByteArray envelope(const QString& action, const SoapParameters& parameters,
                               const QString& session, qint64 timestamp);

    // The wire format's text escaping (&, <, "]]>" and control characters).
    static QString escape(const QString& text);

    std::shared_ptr<HttpClient> client() const { return m_context.client; }
    const BackofficeContext& context() const { return m_context; }

private:
    static QList<Row> readRows(const XmlDocument& document, QStringView rowStart,
                               XmlDocument* consumed, qsizetype spare);

    BackofficeContext m_context;
};

// The GUID form of a session key (either case of hexadecimal digits).
bool isGuid(const QString& text);

// A whole number above 0 in decimal digits, of any size.
bool isPositiveWholeNumber(const QString& text);

}  // namespace carvela
