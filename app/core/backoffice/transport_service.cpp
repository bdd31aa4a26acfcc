#include "core/backoffice/transport_service.h"

#include "core/backoffice/network_proxy.h"
#include "core/i18n/app_formats.h"
#include "core/i18n/money.h"
#include "core/platform/failure.h"
#include "core/platform/off_thread.h"
#include "core/settings/config.h"

namespace carvela {

QCoro::Task<Session> TransportService::login(QString email, QString password,
                                             BackofficeContext context) {
    // Signing in is the user's own act: a proxy whose login was declined
    // before may ask for it again.
    ProxyLogins::instance().allowAsking();
    const CustomerSoap soap(std::move(context));
    co_return co_await soap.login(std::move(email), std::move(password));
}

namespace {

// Beyond this many prices the formatting moves off the window's thread:
// 5,000 take some 100 ms.
constexpr qsizetype kConvertInPlaceRows = 1000;

QList<CombinedPrice> combinedPrices(const QList<Row>& rows, const QString& language) {
    QList<CombinedPrice> prices;
    prices.reserve(rows.size());
    // One set of formats for the whole answer, not one a price.
    const AppFormats formats(language);
    for (const Row& row : rows) {
        prices.append(CombinedPrice{
            row.value(QStringLiteral("Combinado")),
            row.value(QStringLiteral("Cidade_Origem")),
            row.value(QStringLiteral("Cidade_Destino")),
            row.value(QStringLiteral("Tipo_Carga_Descricao")),
            TransportService::money(row.value(QStringLiteral("Preco")), formats),
            row.value(QStringLiteral("Quantidade")),
            row.value(QStringLiteral("Nome_Origem")),
            row.value(QStringLiteral("Nome_Destino")),
            row.value(QStringLiteral("Pais_Origem")),
            row.value(QStringLiteral("Pais_Destino")),
        });
    }
    return prices;
}

}  // namespace

QCoro::Task<QList<CombinedPrice>> TransportService::combined(Session session,
                                                             BackofficeContext context) {
    const QString language = session.valueOr(session_key::language, Config::storedLanguage());
    const CustomerSoap soap(std::move(context));
    SoapParameters parameters{{QStringLiteral("Language"), languageCode(language)}};
    XmlDocument answer = co_await soap.call(QStringLiteral("Trans.Combined"), std::move(parameters),
                                            session.valueOr(session_key::session, QString()));
    QList<Row> rows =
        co_await CustomerSoap::rowsAside(std::move(answer), QStringLiteral("Combinado"));
    if (rows.size() <= kConvertInPlaceRows) {
        co_return combinedPrices(rows, language);
    }
    // Thousands of prices are formatted on a worker thread, with formats of its own.
    auto converting =
        offThread([rows = std::move(rows), language] { return combinedPrices(rows, language); });
    co_return co_await std::move(converting);
}

QString TransportService::money(const QString& text, const QString& language) {
    if (text.trimmed().isEmpty()) {
        return QString();
    }
    return money(text, AppFormats(language));
}

QString TransportService::money(const QString& text, const AppFormats& formats) {
    if (text.trimmed().isEmpty()) {
        return QString();
    }
    try {
        const MoneyValue value = financialMoney(text);
        return formats.euros(roundedCents(value), value < 0);
    } catch (const FormatFailure&) {
        return QString();
    }
}

}  // namespace carvela
