#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "core/backoffice/soap_client.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace carvela {

// The summary answer: its one summary row and the rows of the cargo chart.
struct ClientSummary {
    Row summary;
    QList<Row> chart;
};

// The back-office actions of the client area. Holds only the Session;
// pages make one whenever they need it.
class ClientService {
public:
    explicit ClientService(Session session, BackofficeContext context = {})
        : m_session(std::move(session)), m_context(std::move(context)) {}

    // The language code of the Session's Lingua ("PT" when absent).
    QString language() const;

    // "Trans.Client." + suffix, with Language first and then the parameters.
    QCoro::Task<XmlDocument> call(QString suffix, SoapParameters parameters = {}) const;

    // Rows starting at each Agenda; dates as isoDate writes them.
    QCoro::Task<QList<Row>> history(QString start, QString end) const;
    // Rows starting at each Pedido.
    QCoro::Task<QList<Row>> requests() const;
    // Exactly one Resumo row ("Invalid summary" otherwise) and the Grafico rows.
    QCoro::Task<ClientSummary> summary() const;
    // Rows starting at each Ficheiro.
    QCoro::Task<QList<Row>> files(QString transport) const;
    // Exactly one Agenda row ("Transport not found" otherwise).
    QCoro::Task<Row> detail(QString transport) const;
    // The answer must echo the request number ("Cancellation not confirmed").
    QCoro::Task<void> cancel(QString request) const;
    // The print address of the transport's invoice.
    QCoro::Task<QUrl> invoice(QString transport) const;

    const Session& session() const { return m_session; }

private:
    Session m_session;
    BackofficeContext m_context;
};

// The address of a printable copy that a print answer names (its server,
// report, company, document, type, country and session), with the report
// language of the locale. Fails as documentPrintUri does for a bad answer.
QUrl printAnswerUri(const XmlDocument& answer, const QString& locale);

// A date as the back office reads it: yyyy-mm-dd (at least four year digits).
QString isoDate(const QDate& date);

// True when the text is present and, trimmed and lower-cased, is "1" or "true".
bool flag(const std::optional<QString>& text);

// A request that is neither marked, validated nor rejected and has no transport yet.
bool isDraft(const Row& request);

// The address of an attachment, accepted only on the carrier's file server
// (https, no user, query or fragment, path /File/<hex>_<n>.pdf). Fails with
// FormatFailure "Invalid freight attachment" otherwise.
QUrl attachmentUri(const QString& text);

}  // namespace carvela
