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
// envelope's start tag, the body's and the job's, and before the body's end
// (the actions'). JobOnOneLine: the same but none inside the job (the
// rating's). Compact: after the declaration only (the company record's).
enum class EnvelopeLayout { Lines, JobOnOneLine, Compact };

// One job for the back office, as the one envelope builder writes it and the
// request path posts it: <Session>, then <job> holding the job element with
// its identifier, the action and the parameters. The peers differ only in
// the options below.
struct SoapJob {
    QString action;             // the job's first element; also named in the log
    QString session;            // escaped into <Session>
    QString comId;              // the job's identifier, written as given
    SoapParameters parameters;  // after the action; values escaped, names as given
    QString elements;           // written as given after the parameters (a proposal)
    EnvelopeLayout layout = EnvelopeLayout::Lines;
    bool asciiOnly = false;         // the job's characters past ASCII as decimal references
    QUrl endpoint;                  // empty: the context's, read when posting
    bool contentTypeFirst = false;  // the rating's peer is sent Content-Type first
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

    // The one envelope builder: the body of a job, byte for byte as posted.
    static QByteArray envelope(const SoapJob& job);
    // An action's job as call() posts it; timestamp in microseconds since 1970.
    static SoapJob actionJob(const QString& action, const SoapParameters& parameters,
                             const QString& session, qint64 timestamp);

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

    // The request body of an action, exactly as posted.
    static QByteArray envelope(const QString& action, const SoapParameters& parameters,
                               const QString& session, qint64 timestamp) {
        return envelope(actionJob(action, parameters, session, timestamp));
    }

    // The wire format's text escaping (&, <, "]]>" and control characters).
    static QString escape(const QString& text);

    std::shared_ptr<HttpClient> client() const { return m_context.client; }
    const BackofficeContext& context() const { return m_context; }

private:
    static QList<Row> readRows(const XmlDocument& document, QStringView rowStart,
                               XmlDocument* consumed, qsizetype spare);

    BackofficeContext m_context;
};

// Every character above U+007F as a decimal character reference ("ç" gives
// "&#231;", an emoji its code point, not its two halves); the rest unchanged.
QString decimalReferences(const QString& text);

// The GUID form of a session key (either case of hexadecimal digits).
bool isGuid(const QString& text);

// A whole number above 0 in decimal digits, of any size.
bool isPositiveWholeNumber(const QString& text);

}  // namespace carvela
