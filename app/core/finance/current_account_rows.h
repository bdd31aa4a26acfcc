#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/xml_document.h"
#include "core/i18n/money.h"

#include <QList>
#include <QString>
#include <optional>

namespace carvela {

// Field names of the finance answers, kept in one place.
namespace finance_field {
inline const QString company = QStringLiteral("Empresa");
inline const QString movementDate = QStringLiteral("Data_Movimento");
inline const QString documentDate = QStringLiteral("Data_Documento");
inline const QString dueDate = QStringLiteral("Data_Vencimento");
inline const QString description = QStringLiteral("Descricao");
inline const QString debit = QStringLiteral("Valor_Debito");
inline const QString credit = QStringLiteral("Valor_Credito");
inline const QString total = QStringLiteral("Valor_Total");
inline const QString owed = QStringLiteral("Valor_Divida");
inline const QString document = QStringLiteral("Documento");
inline const QString system = QStringLiteral("Sistema");
inline const QString cancelled = QStringLiteral("Anulado");
inline const QString subtotal = QStringLiteral("Subtotal");
inline const QString addressCode = QStringLiteral("Codigo_Morada");
inline const QString address = QStringLiteral("Morada");
}  // namespace finance_field

// The running value as the rows carry it: an optional "-", at least one
// integer digit, "." and exactly four decimals ("0.0005", "-12.0000").
QString subtotalText(const MoneyValue& value);

// The sign of a row's Documento read as a whole number of any size (-1, 0
// or 1); empty when it is absent or not a whole number.
std::optional<int> documentSign(const Row& row);

// A line the back office adds by itself: Sistema exactly "1" or "true".
bool isBalanceLine(const Row& row);

// A real, not cancelled document with a printable copy.
bool financeDocumentCanPrint(const Row& row);

// The rows whose Documento is a whole number above 0.
qsizetype documentCount(const QList<Row>& rows);

// Statement rows with the running balance (debit minus credit) in Subtotal.
// Throws MoneyFormatFailure for an amount that does not read. The rows are
// taken by value and changed in place: hand them over (std::move) and no
// second copy of a large statement is made.
QList<Row> currentAccountRows(QList<Row> rows);

// Balance lines (Sistema "1"/"true", Documento 0 or below) with the previous
// or closing balance label of the language; other rows as received.
QList<Row> relabelBalances(QList<Row> rows, const QString& language);

// Rows of documents owed with the running total owed in Subtotal; the
// closing line shows the total without adding itself. Throws as above.
QList<Row> debtRunningRows(QList<Row> rows);

// A statement answer (or a debt answer) as the pages show it: one row per
// company line, balance lines labelled in the language, the running value in
// Subtotal. The answer is let go of as the rows are made.
QList<Row> statementRows(XmlDocument&& answer, const QString& language);
QList<Row> debtRows(XmlDocument&& answer, const QString& language);

// A money text read exactly; the common plain form ("1234.5678") is read
// without the general rules, which give the same value for it.
MoneyValue readMoney(const std::optional<QString>& text);

}  // namespace carvela
