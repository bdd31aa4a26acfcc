#pragma once

#include "core/backoffice/client_service.h"
#include "core/backoffice/row.h"
#include "core/backoffice/session.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

namespace carvela {

// The message of every refused finance operation.
inline constexpr char financeAccessDenied[] = "FINANCE_ACCESS_DENIED";

// The customer's current account with the carrier: the statement, the
// documents owed, the addresses that narrow both, and printable copies.
// Holds only the Session; open to level "7" alone, refused before any
// request for everyone else.
class FinanceService {
public:
    explicit FinanceService(Session session, BackofficeContext context = {})
        : m_session(std::move(session)), m_context(std::move(context)) {}

    // True exactly when the Session's Level is "7".
    bool allowed() const;

    // The statement (debt false) or the documents owed (debt true) between two
    // isoDate texts for one address code ("%" for all), with Subtotal on every
    // row. Fails with StateFailure when not allowed, as the SOAP call fails,
    // or with MoneyFormatFailure for an amount that does not read.
    QCoro::Task<QList<Row>> read(QString address, bool debt, QString start, QString end) const;

    // The customer's addresses (Codigo_Morada, Morada).
    QCoro::Task<QList<Row>> addresses() const;

    // The address of a printable copy of a row; refused for a row that
    // cannot be printed. Fails as documentPrintUri does for a bad answer.
    QCoro::Task<QUrl> printDocument(Row row) const;

    const Session& session() const { return m_session; }

private:
    Session m_session;
    BackofficeContext m_context;
};

}  // namespace carvela
