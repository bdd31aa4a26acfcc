/*
 * Turns each client-area action into one SOAP call and reads rows, a single value or a print
 * address out of the answer. The actions go through call(), which adds the language and session
 * key taken from the stored Session, then wait for the document and pick out elements by name. An
 * answer of the wrong shape ends in a FormatFailure thrown through the awaited task. The free
 * functions below need no service: they format dates, interpret row fields and check addresses.
 */
#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"

#include "carvela/build_settings.h"
#include "core/i18n/money.h"
#include "core/platform/failure.h"
#include "core/platform/off_thread.h"

#include <QRegularExpression>

namespace carvela {

namespace {

// About 2,000 transports of twenty fields.
constexpr qsizetype kRowsInPlaceNodes = 40000;

}  // namespace

QString ClientService::language() const {
    return SessionView::of(m_session).languageCode;
}

QCoro::Task<XmlDocument> ClientService::call(QString suffix, SoapParameters parameters) const {
    // Taken before the call starts: the service may be a temporary.
    SoapParameters sent{{QStringLiteral("Language"), language()}};
    // Language stays in front: history() sends Language, Data_Inicio, Data_Fim in that order.
    sent.append(parameters);
    const QString session = SessionView::of(m_session).sessionKey;
    const CustomerSoap soap(m_context);
    // soap lives in this coroutine's frame, so it outlasts the call it is awaiting.
    co_return co_await soap.call(QStringLiteral("Trans.Client.") + suffix, std::move(sent),
                                 session);
}

QCoro::Task<QList<Row>> ClientService::history(QString start, QString end) const {
    auto answer = call(QStringLiteral("History"),
                       {{QStringLiteral("Data_Inicio"), start}, {QStringLiteral("Data_Fim"), end}});
    XmlDocument document = co_await std::move(answer);
    // The document is moved away here and must not be read afterwards.
    auto reading = CustomerSoap::rowsAside(std::move(document), QStringLiteral("Agenda"));
    co_return co_await std::move(reading);
}

QCoro::Task<QList<Row>> ClientService::requests() const {
    auto answer = call(QStringLiteral("Requests"));
    XmlDocument document = co_await std::move(answer);
    auto reading = CustomerSoap::rowsAside(std::move(document), QStringLiteral("Pedido"));
    co_return co_await std::move(reading);
}

QCoro::Task<ClientSummary> ClientService::summary() const {
    auto answer = call(QStringLiteral("Summary"));
    const XmlDocument document = co_await std::move(answer);
    const QList<Row> summaries = CustomerSoap::rows(document, u"Resumo");
    // No Resumo row and two of them both fail, while an empty Grafico list is passed on as an
    // empty chart.
    if (summaries.size() != 1) {
        throw FormatFailure(QStringLiteral("Invalid summary"));
    }
    co_return ClientSummary{summaries.first(), CustomerSoap::rows(document, u"Grafico")};
}

QCoro::Task<QList<Row>> ClientService::files(QString transport) const {
    auto answer = call(QStringLiteral("Files"), {{QStringLiteral("Agenda"), transport}});
    co_return CustomerSoap::rows(co_await std::move(answer), u"Ficheiro");
}

QCoro::Task<Row> ClientService::detail(QString transport) const {
    auto answer = call(QStringLiteral("Detail"), {{QStringLiteral("Agenda"), transport}});
    const QList<Row> rows = CustomerSoap::rows(co_await std::move(answer), u"Agenda");
    if (rows.size() != 1) {
        throw FormatFailure(QStringLiteral("Transport not found"));
    }
    co_return rows.first();
}

QCoro::Task<void> ClientService::cancel(QString request) const {
    auto answer = call(QStringLiteral("Cancel"), {{QStringLiteral("Pedido"), request}});
    const XmlDocument document = co_await std::move(answer);
    // The echo is compared as text, so "012" does not confirm request "12". The call has already
    // been answered by now, so this failure does not prove that nothing was cancelled.
    if (CustomerSoap::value(document, u"Pedido") != request) {
        throw FormatFailure(QStringLiteral("Cancellation not confirmed"));
    }
}

QCoro::Task<QUrl> ClientService::invoice(QString transport) const {
    // Read before the first suspension, because language() uses the service's own Session and the
    // service may be gone when the answer arrives.
    const QString locale = financeLocale(language());
    auto answer = call(QStringLiteral("Invoice"), {{QStringLiteral("Agenda"), transport}});
    const XmlDocument document = co_await std::move(answer);
    co_return printAnswerUri(document, locale);
}

QUrl printAnswerUri(const XmlDocument& answer, const QString& locale) {
    PrintValues values;
    // Each name serves both as the element looked up in the answer and as the key of the print
    // value.
    for (const char* field :
         {"Servidor", "Relatorio", "Empresa", "Documento", "Tipo_Documento", "Pais", "Sessao"}) {
        const QString name = QString::fromLatin1(field);
        values.insert(name, CustomerSoap::value(answer, name));
    }
    values.insert(QStringLiteral("Codigo_Lingua"), locale);
    return documentPrintUri(values);
}

QString isoDate(const QDate& date) {
    const int year = date.year();
    // The sign is written apart from the digits so that padding cannot land before it: year -44
    // gives "-0044", not "0-44". Longer years are not cut, and an invalid date comes out as
    // "0000-00-00".
    return (year < 0 ? QStringLiteral("-") : QString()) +
           QString::number(std::abs(year)).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
           QString::number(date.month()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') +
           QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
}

bool flag(const std::optional<QString>& text) {
    if (!text) {
        return false;
    }
    // " TRUE " counts as set; "yes", "2" and an empty text do not.
    const QString value = text->trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("true");
}

bool isDraft(const Row& request) {
    // One set flag is enough to rule out a draft, whatever Agenda holds; an absent flag counts as
    // unset.
    if (flag(request.find(QStringLiteral("Marcado"))) ||
        flag(request.find(QStringLiteral("Validado"))) ||
        flag(request.find(QStringLiteral("Rejeitado")))) {
        return false;
    }
    // A transport number is any whole number but 0 ("-3" is one, "00" is not).
    static const QRegularExpression wholeNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    static const QRegularExpression zero(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?0+")));
    const QString agenda = request.value(QStringLiteral("Agenda"));
    // Matching the text rather than converting it keeps very long numbers from overflowing. An
    // empty text or "abc" is no number and "+0" is zero, so all three mean a draft; "17" does not.
    return !wholeNumber.match(agenda).hasMatch() || zero.match(agenda).hasMatch();
}

QUrl attachmentUri(const QString& text) {
    // Strict parsing reports malformed text as invalid instead of repairing it, and that failure
    // carries Qt's own message.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        throw FormatFailure(url.errorString());
    }
    // Anchored in full: "$" alone would also take a text ending in a line feed.
    static const QRegularExpression path(
        QRegularExpression::anchoredPattern(QStringLiteral("/File/[0-9a-fA-F-]+_[0-9]+\\.pdf")));
    const bool accepted =
        url.scheme() == QLatin1String("https") &&
        url.host() == QString::fromUtf8(build::fileServerHost) && url.userInfo().isEmpty() &&
        !url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')) && !url.hasQuery() &&
        !url.hasFragment() && path.match(url.path(QUrl::FullyEncoded)).hasMatch();
    if (!accepted) {
        throw FormatFailure(QStringLiteral("Invalid freight attachment"));
    }
    return url;
}

}  // namespace carvela
