#include "core/backoffice/transport_service.h"

#include "core/backoffice/network_proxy.h"
#include "core/i18n/app_formats.h"
#include "core/i18n/money.h"
#include "core/platform/failure.h"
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

QCoro::Task<QList<CombinedPrice>> TransportService::combined(Session session,
                                                             BackofficeContext context) {
    const QString language = session.valueOr(session_key::language, Config::storedLanguage());
    const CustomerSoap soap(std::move(context));
    SoapParameters parameters{{QStringLiteral("Language"), languageCode(language)}};
    const XmlDocument answer =
        co_await soap.call(QStringLiteral("Trans.Combined"), std::move(parameters),
                           session.valueOr(session_key::session, QString()));
    QList<CombinedPrice> prices;
    for (const Row& row : CustomerSoap::rows(answer, u"Combinado")) {
        prices.append(CombinedPrice{
            row.value(QStringLiteral("Combinado")),
            row.value(QStringLiteral("Cidade_Origem")),
            row.value(QStringLiteral("Cidade_Destino")),
            row.value(QStringLiteral("Tipo_Carga_Descricao")),
            money(row.value(QStringLiteral("Preco")), language),
            row.value(QStringLiteral("Quantidade")),
            row.value(QStringLiteral("Nome_Origem")),
            row.value(QStringLiteral("Nome_Destino")),
            row.value(QStringLiteral("Pais_Origem")),
            row.value(QStringLiteral("Pais_Destino")),
        });
    }
    co_return prices;
}

QString TransportService::money(const QString& text, const QString& language) {
    if (text.trimmed().isEmpty()) {
        return QString();
    }
    try {
        const MoneyValue value = financialMoney(text);
        return AppFormats(language).euros(roundedCents(value), value < 0);
    } catch (const FormatFailure&) {
        return QString();
    }
}

}  // namespace carvela
