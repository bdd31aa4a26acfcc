/*
 * Reads money texts into exact integers, rounds and formats them for display, and builds the
 * address from which a document is printed. Amounts travel from text through financialMoney to a
 * count of ten-thousandths, then through roundedCents to AppFormats, with no floating point on the
 * way. For printing, documentPrintUri checks the answer's fields and the server before it encodes
 * the query. Bad input in either path ends in a FormatFailure.
 */
#include "core/i18n/money.h"

#include "core/i18n/app_formats.h"

#include <QHash>
#include <QRegularExpression>

namespace carvela {

namespace {

const QString& invalidMoney() {
    static const QString text = QStringLiteral("Valor monetário inválido na conta corrente");
    return text;
}

// Form-data encoding of a query value: letters, digits and *-._ as they
// are, a space as "+", every other byte of the UTF-8 text as %XX.
QByteArray formEncode(const QString& value) {
    // The byte is made unsigned below because a negative char would give a negative index into
    // this table. "ã" is the bytes C3 A3 and becomes "%C3%A3".
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char ch : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '*' || c == '-' || c == '.' || c == '_') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

[[noreturn]] void invalidPrintServer() {
    throw FormatFailure(QStringLiteral("Invalid HTTPS print server"));
}

}  // namespace

// The message is the same for every bad amount; the offending text is available only through
// text().
MoneyFormatFailure::MoneyFormatFailure(QString text)
    : FormatFailure(invalidMoney()), m_text(std::move(text)) {}

MoneyValue financialMoney(const std::optional<QString>& received) {
    // With Unicode properties, \s also matches the no-break spaces that some number formats put
    // between thousands.
    static const QRegularExpression space(QStringLiteral("\\s"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+(\\.[0-9]{1,4})?")));
    QString text = received.value_or(QString());
    text.remove(space);
    if (text.isEmpty()) {
        return 0;
    }
    // With a comma, points group thousands and the comma is the decimal point.
    if (text.contains(QLatin1Char(','))) {
        // Points must go before the comma becomes one: "1.234,56" turns into "1234,56", then
        // "1234.56". Without a comma a point is decimal, so "1.234" is one and 234 thousandths.
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (!shape.match(text).hasMatch()) {
        throw MoneyFormatFailure(received.value_or(QString()));
    }
    // The sign is kept apart because the whole part of "-0,5" is zero and can't carry it, and
    // because GMP does not accept a leading "+".
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    // Padding to four digits turns the decimals into ten-thousandths: "56" becomes "5600", so
    // "1234.56" gives 1234 * 10000 + 5600 = 12345600.
    const QString fraction =
        (point < 0 ? QString() : text.mid(point + 1)).leftJustified(4, QLatin1Char('0'));
    // Base 10 is given explicitly since GMP's default reads a leading zero as octal, which would
    // spoil a fraction such as "0500".
    MoneyValue value(whole.toStdString(), 10);
    value = value * 10000 + MoneyValue(fraction.toStdString(), 10);
    return negative ? MoneyValue(-value) : value;
}

mpz_class roundedCents(const MoneyValue& value) {
    // 50 is half a cent: 12350 gives 12400 / 100 = 124 cents, 12349 gives 123. The sign is dropped
    // here, so financialAmount passes it on separately.
    mpz_class magnitude = abs(value) + 50;
    mpz_class cents;
    mpz_fdiv_q_ui(cents.get_mpz_t(), magnitude.get_mpz_t(), 100);
    return cents;
}

QString financialAmount(const std::optional<QString>& text, const QString& language) {
    const MoneyValue value = financialMoney(text);
    const mpz_class cents = roundedCents(value);
    // Tested after rounding, so "-0,004" (-40, zero cents) also gives an empty text.
    if (cents == 0) {
        return QString();
    }
    return AppFormats(language).cents(cents, value < 0);
}

QUrl documentPrintUri(const PrintValues& values) {
    // Codigo_Lingua is not required; when absent it is sent as an empty "c=". The first blank
    // field in this order is the one named in the failure.
    for (const char* field :
         {"Relatorio", "Empresa", "Documento", "Tipo_Documento", "Pais", "Sessao"}) {
        const QString name = QString::fromLatin1(field);
        if (values.value(name).trimmed().isEmpty()) {
            throw FormatFailure(QStringLiteral("Incomplete print response: ") + name);
        }
    }
    QString server = values.value(QStringLiteral("Servidor")).trimmed();
    if (!server.contains(QLatin1String("://"))) {
        server.prepend(QLatin1String("https://"));
    }
    QUrl url(server, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@'))) {
        invalidPrintServer();
    }
    const std::pair<const char*, const char*> keys[] = {
        {"s", "Sessao"}, {"e", "Empresa"},       {"t", "Tipo_Documento"}, {"d", "Documento"},
        {"p", "Pais"},   {"c", "Codigo_Lingua"}, {"r", "Relatorio"},
    };
    QByteArray query;
    for (const auto& [key, field] : keys) {
        if (!query.isEmpty()) {
            query += '&';
        }
        query += key;
        query += '=';
        query += formEncode(values.value(QString::fromLatin1(field)));
    }
    // The query is already percent-encoded, so it is set as encoded text and not encoded again.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

// Expects a code as languageCode returns it; the lookup does not change case.
QString financeLocale(const QString& code) {
    static const QHash<QString, QString> tags = {
        {QStringLiteral("NL"), QStringLiteral("nl-NL")},
        {QStringLiteral("GA"), QStringLiteral("ga-IE")},
        {QStringLiteral("SV"), QStringLiteral("sv-SE")},
        {QStringLiteral("DA"), QStringLiteral("da-DK")},
        {QStringLiteral("FI"), QStringLiteral("fi-FI")},
        {QStringLiteral("NB"), QStringLiteral("nb-NO")},
        {QStringLiteral("GB"), QStringLiteral("en-GB")},
        {QStringLiteral("US"), QStringLiteral("en-US")},
        {QStringLiteral("GL"), QStringLiteral("gl-ES")},
        {QStringLiteral("CA"), QStringLiteral("ca-ES")},
        {QStringLiteral("EU"), QStringLiteral("eu-ES")},
        {QStringLiteral("ES"), QStringLiteral("es-ES")},
        {QStringLiteral("FR"), QStringLiteral("fr-FR")},
        {QStringLiteral("DE"), QStringLiteral("de-DE")},
        {QStringLiteral("IT"), QStringLiteral("it-IT")},
        {QStringLiteral("BR"), QStringLiteral("pt-BR")},
    };
    return tags.value(code, QStringLiteral("pt-PT"));
}

}  // namespace carvela
