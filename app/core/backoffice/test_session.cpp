#include "core/backoffice/test_session.h"

#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"

namespace carvela {

QCoro::Task<Session> TestAccess::open(QString language, BackofficeContext context) {
    if (!testMode() || ApiEndpoint::current().text() != ApiEndpoint::testEndpoint().toString()) {
        throw FormatFailure(QStringLiteral("Test API not selected"));
    }
    const CustomerSoap soap(std::move(context));
    SoapParameters parameters{{QStringLiteral("Profile"), QStringLiteral("Client")}};
    const XmlDocument answer =
        co_await soap.call(QStringLiteral("Trans.Test.Login"), std::move(parameters));
    const QString session = CustomerSoap::value(answer, u"Session");
    const QString entity = CustomerSoap::value(answer, u"Entity");
    if (CustomerSoap::value(answer, u"Enterprise").toLower() != QLatin1String("x") ||
        !isPositiveWholeNumber(entity) ||
        CustomerSoap::value(answer, u"level") != QLatin1String("7") ||
        session == QLatin1String(nilGuid) || !isGuid(session)) {
        throw FormatFailure(QStringLiteral("Test entity session not confirmed"));
    }
    // Built apart: g++ 12 cannot take a braced list in co_return.
    QList<Session::Entry> entries{
        {QStringLiteral("Sessao"), session},
        {QStringLiteral("User"), CustomerSoap::value(answer, u"user")},
        {QStringLiteral("Name"), CustomerSoap::value(answer, u"Name")},
        {QStringLiteral("Empresa"), QStringLiteral("x")},
        {QStringLiteral("Entity"), entity},
        {QStringLiteral("Server"), CustomerSoap::value(answer, u"Server")},
        {QStringLiteral("Level"), CustomerSoap::value(answer, u"level")},
        {QStringLiteral("Country"), CustomerSoap::value(answer, u"Country")},
        {QStringLiteral("Lingua"), language},
        {QStringLiteral("Test"), QStringLiteral("1")},
        {QStringLiteral("Partner"), QStringLiteral("0")},
    };
    co_return Session(std::move(entries));
}

}  // namespace carvela
