#include "core/finance/finance_service.h"

#include "core/platform/off_thread.h"

#include "core/backoffice/session_view.h"
#include "core/finance/current_account_rows.h"
#include "core/i18n/money.h"
#include "core/platform/failure.h"

namespace carvela {

namespace {

// Some 1,000 rows of a dozen fields: below it, making the rows takes a
// few milliseconds and stays in the turn the answer arrived in.
constexpr qsizetype kRowsInPlaceNodes = 25000;

[[noreturn]] void denied() {
    throw StateFailure(QString::fromLatin1(financeAccessDenied));
}

}  // namespace

bool FinanceService::allowed() const {
    return SessionView::of(m_session).financeAccess;
}

// Every value is taken before the first suspension: the service may be a temporary.
QCoro::Task<QList<Row>> FinanceService::read(QString address, bool debt, QString start,
                                             QString end) const {
    const SessionView view = SessionView::of(m_session);
    if (!view.financeAccess) {
        denied();
    }
    const QString language = sessionLanguage(m_session);
    const CustomerSoap soap(m_context);
    // Built apart from the co_await: GCC 12 mistranslates braced lists inside one.
    SoapParameters parameters;
    parameters.append({QStringLiteral("Language"), view.languageCode});
    parameters.append({QStringLiteral("Data_Inicio"), start});
    parameters.append({QStringLiteral("Data_Fim"), end});
    parameters.append({QStringLiteral("Morada"), address});
    auto call = soap.call(
        debt ? QStringLiteral("Trans.Finance.Debt") : QStringLiteral("Trans.Finance.Statement"),
        std::move(parameters), view.sessionKey);
    // The document is handed over: it is let go of as the rows are made.
    // The back office words the balance lines in Portuguese whatever the
    // language asked: they get the user's labels.
    // A long statement's rows and running balance are made on a worker
    // thread, so that the window keeps drawing; a short one in this turn.
    // (Held in a local: GCC 12 mistranslates a lambda's temporary inside a
    // co_await.)
    XmlDocument answer = co_await std::move(call);
    if (answer.nodeCount() < kRowsInPlaceNodes) {
        co_return debt ? debtRows(std::move(answer), language)
                       : statementRows(std::move(answer), language);
    }
    auto making = offThread([answer = std::move(answer), language, debt]() mutable {
        return debt ? debtRows(std::move(answer), language)
                    : statementRows(std::move(answer), language);
    });
    co_return co_await std::move(making);
}

QCoro::Task<QList<Row>> FinanceService::addresses() const {
    const SessionView view = SessionView::of(m_session);
    if (!view.financeAccess) {
        denied();
    }
    const CustomerSoap soap(m_context);
    SoapParameters parameters;
    parameters.append({QStringLiteral("Language"), view.languageCode});
    auto call = soap.call(QStringLiteral("Trans.Finance.Addresses"), std::move(parameters),
                          view.sessionKey);
    co_return CustomerSoap::rows(co_await std::move(call), finance_field::addressCode);
}

QCoro::Task<QUrl> FinanceService::printDocument(Row row) const {
    const SessionView view = SessionView::of(m_session);
    if (!view.financeAccess || !financeDocumentCanPrint(row)) {
        denied();
    }
    const CustomerSoap soap(m_context);
    SoapParameters parameters;
    parameters.append({QStringLiteral("Language"), view.languageCode});
    parameters.append({QStringLiteral("Documento"), row.value(finance_field::document)});
    auto call =
        soap.call(QStringLiteral("Trans.Finance.Print"), std::move(parameters), view.sessionKey);
    const XmlDocument answer = co_await std::move(call);
    co_return printAnswerUri(answer, financeLocale(view.languageCode));
}

}  // namespace carvela
