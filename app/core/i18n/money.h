#pragma once

#include "core/platform/failure.h"

#include <gmpxx.h>
#include <QMap>
#include <QString>
#include <QUrl>
#include <optional>

namespace carvela {

// A money value: a signed count of ten-thousandths of a euro.
using MoneyValue = mpz_class;

// A money text that does not read as an amount; keeps the text as received.
class MoneyFormatFailure : public FormatFailure {
public:
    explicit MoneyFormatFailure(QString text);
    const QString& text() const noexcept { return m_text; }

private:
    QString m_text;
};

// Reads a money text ("1.234,56", "-0,5", "1 234,56", "12.3456"); an absent
// or blank text is 0. Throws MoneyFormatFailure for anything else.
MoneyValue financialMoney(const std::optional<QString>& text);

// Rounds the absolute value to cents, half a cent away from zero.
mpz_class roundedCents(const MoneyValue& value);

// The amount in the language's plain number format, "" when it rounds to
// zero cents (never a signed zero). Throws as financialMoney does.
QString financialAmount(const std::optional<QString>& text, const QString& language);

// The answer of a print action, by field name (Servidor, Relatorio, Empresa,
// Documento, Tipo_Documento, Pais, Sessao) plus Codigo_Lingua.
using PrintValues = QMap<QString, QString>;

// The print server's address of a document: https only, with its query of
// seven keys s, e, t, d, p, c, r. Throws FormatFailure "Incomplete print
// response: <field>" or "Invalid HTTPS print server".
QUrl documentPrintUri(const PrintValues& values);

// The print server's locale tag of a language code ("DE" gives "de-DE", "PT"
// and every unknown code "pt-PT").
QString financeLocale(const QString& code);

}  // namespace carvela
