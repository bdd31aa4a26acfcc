#include "core/finance/current_account_rows.h"

#include "core/backoffice/soap_client.h"
#include "core/finance/finance_texts.h"

#include <QVarLengthArray>

namespace carvela {

namespace {

// Accepts ASCII digits only. QChar::isDigit also takes digits of other scripts, for which
// subtracting '0' would give a wrong value.
bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The plain form [+-]digits[.1-4 digits] with at most 14 integer digits, as a
// count of ten-thousandths; empty for anything else (spaces, commas, more
// digits), which the general rules then read.
std::optional<qint64> plainMoney(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    while (i < n && isDigit(text[i])) {
        // Digits past the fifteenth are still counted but not stored, so whole cannot overflow and
        // the length check below refuses the text. Leading zeros count too.
        if (digits < 15) {  // longer numbers go to the general rules below
            whole = whole * 10 + (text[i].unicode() - '0');
        }
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    qint64 fraction = 0;
    int decimals = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        // Stops at the fifth decimal, which is enough to refuse the text and keeps fraction small.
        // "1." is refused as well, having no decimals.
        while (i < n && isDigit(text[i]) && decimals < 5) {
            fraction = fraction * 10 + (text[i].unicode() - '0');
            ++i;
            ++decimals;
        }
        if (decimals == 0 || decimals > 4) {
            return std::nullopt;
        }
    }
    if (i != n || digits > 14) {  // 10^14 ten-thousandths and more: the general rules
        return std::nullopt;
    }
    // Scales the decimals to four places: "12.5" leaves fraction 5 with one decimal, three rounds
    // make it 5000, and the value becomes 125000.
    for (int d = decimals; d < 4; ++d) {
        fraction *= 10;
    }
    const qint64 value = whole * 10000 + fraction;
    return negative ? -value : value;
}

// An absent or empty text leaves the total as it is.
void add(MoneyValue& total, const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        return;
    }
    if (const auto plain = plainMoney(*text)) {
        // The sign picks the operation because the operand is unsigned: -5 must become a
        // subtraction of 5, as casting it directly would add a number near the top of the unsigned
        // range.
        if (*plain >= 0) {
            total += static_cast<unsigned long>(*plain);
        } else {
            total -= static_cast<unsigned long>(-*plain);
        }
        return;
    }
    total += financialMoney(text);
}

// Mirrors add with the operations swapped, so a negative amount raises the total.
void subtract(MoneyValue& total, const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        return;
    }
    if (const auto plain = plainMoney(*text)) {
        if (*plain >= 0) {
            total -= static_cast<unsigned long>(*plain);
        } else {
            total += static_cast<unsigned long>(-*plain);
        }
        return;
    }
    total -= financialMoney(text);
}

// The rows are the caller's own copy: each gets its field in place, so a
// statement of tens of thousands of rows is never held twice.
void setSubtotal(Row& row, const MoneyValue& total) {
    row.reserve(row.size() + 1);  // room for exactly one more field, not a doubling
    row.set(finance_field::subtotal, subtotalText(total));
}

}  // namespace

// A plain amount can come close to 10^18, which a 32-bit long, as on 64-bit Windows, would cut
// off.
static_assert(sizeof(unsigned long) >= 8, "plain amounts are added as unsigned long");

// Absent and empty texts go to financialMoney here, whereas add and subtract skip them.
MoneyValue readMoney(const std::optional<QString>& text) {
    if (text && !text->isEmpty()) {
        if (const auto plain = plainMoney(*text)) {
            return MoneyValue(static_cast<long>(*plain));
        }
    }
    return financialMoney(text);
}

QString subtotalText(const MoneyValue& value) {
    if (value.fits_slong_p()) {
        // The common case, without GMP's string conversion.
        const long v = value.get_si();
        // Negated as unsigned, since the lowest long has no positive counterpart and -v would
        // overflow.
        unsigned long magnitude =
            v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        char16_t buffer[32];
        int at = 32;
        // Fills the buffer from its end, last digit first. At least five digits are written, so 5
        // gives 5, 0, 0, 0, the point and 0, which reads "0.0005".
        for (int written = 0; written < 5 || magnitude != 0; ++written) {
            if (written == 4) {
                buffer[--at] = u'.';
            }
            buffer[--at] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        }
        if (v < 0) {
            buffer[--at] = u'-';
        }
        return QString::fromUtf16(buffer + at, 32 - at);
    }
    // Digits of the absolute value, at least five, with "." before the last four.
    QVarLengthArray<char, 64> digits(qsizetype(mpz_sizeinbase(value.get_mpz_t(), 10)) + 2);
    // mpz_sizeinbase counts neither the sign nor the closing zero byte, hence the two extra
    // characters of room.
    mpz_get_str(digits.data(), 10, value.get_mpz_t());
    const char* start = digits.data();
    const bool negative = *start == '-';
    if (negative) {
        ++start;
    }
    const qsizetype length = qsizetype(qstrlen(start));
    const qsizetype padded = qMax<qsizetype>(length, 5);
    QString text;
    text.reserve(padded + 2);
    if (negative) {
        text += QLatin1Char('-');
    }
    for (qsizetype i = 0; i < padded; ++i) {
        if (i == padded - 4) {
            text += QLatin1Char('.');
        }
        const qsizetype source = i - (padded - length);
        text += source < 0 ? QLatin1Char('0') : QLatin1Char(start[source]);
    }
    return text;
}

// Checks the characters without converting them, so a number of any length works. "000" and "-0"
// give 0, and a sign alone gives empty.
std::optional<int> documentSign(const Row& row) {
    const auto value = row.find(finance_field::document);
    if (!value) {
        return std::nullopt;
    }
    const QStringView text = QStringView(*value).trimmed();
    qsizetype i = 0;
    int sign = 1;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        sign = text[i] == QLatin1Char('-') ? -1 : 1;
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    bool zero = true;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        zero = zero && text[i] == QLatin1Char('0');
    }
    return zero ? 0 : sign;
}

bool isBalanceLine(const Row& row) {
    const QString system = row.value(finance_field::system);
    return system == QLatin1String("1") || system == QLatin1String("true");
}

bool financeDocumentCanPrint(const Row& row) {
    // An unreadable Documento counts as 0 here and is refused along with zero and negative ones.
    if (documentSign(row).value_or(0) <= 0) {
        return false;
    }
    // Here, unlike for the balance lines, the flags are trimmed and lower-cased.
    const auto marked = [&row](const QString& field) {
        const QString text = row.value(field).trimmed().toLower();
        return text == QLatin1String("1") || text == QLatin1String("true");
    };
    return !marked(finance_field::system) && !marked(finance_field::cancelled);
}

qsizetype documentCount(const QList<Row>& rows) {
    qsizetype count = 0;
    for (const Row& row : rows) {
        if (documentSign(row).value_or(0) > 0) {
            ++count;
        }
    }
    return count;
}

QList<Row> currentAccountRows(QList<Row> rows) {
    MoneyValue total = 0;
    for (Row& row : rows) {
        add(total, row.find(finance_field::debit));
        subtract(total, row.find(finance_field::credit));
        setSubtotal(row, total);
    }
    return rows;
}

QList<Row> relabelBalances(QList<Row> rows, const QString& language) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);  // read without detaching: most rows stay shared
        const auto sign = documentSign(row);
        if (sign && *sign <= 0 && isBalanceLine(row)) {
            rows[i].set(finance_field::description, FinanceTexts::balance(language, *sign == 0));
        }
    }
    return rows;
}

QList<Row> debtRunningRows(QList<Row> rows) {
    MoneyValue total = 0;
    for (Row& row : rows) {
        // The closing line shows the total so far; it is not part of it.
        const bool closing = isBalanceLine(row) && documentSign(row) == 0;
        if (!closing) {
            add(total, row.find(finance_field::owed));
        }
        setSubtotal(row, total);
    }
    return rows;
}

namespace {

// Read with room for the Subtotal field the running value adds.
QList<Row> companyRows(XmlDocument&& answer, const QString& language) {
    return relabelBalances(CustomerSoap::rows(std::move(answer), finance_field::company, 1),
                           language);
}

}  // namespace

QList<Row> statementRows(XmlDocument&& answer, const QString& language) {
    return currentAccountRows(companyRows(std::move(answer), language));
}

QList<Row> debtRows(XmlDocument&& answer, const QString& language) {
    return debtRunningRows(companyRows(std::move(answer), language));
}

}  // namespace carvela
