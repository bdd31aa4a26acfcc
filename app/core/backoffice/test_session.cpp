/*
 * Opens a session on the test service and returns it only if the answer proves to be the expected
 * test entity. The guard on mode and endpoint comes first, then one SOAP call, then the check of
 * its fields, and last the entries are built from the answer and some fixed values.
 */
#include "core/backoffice/test_session.h"

#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"

namespace carvela {

// The arguments are taken by value, so they live in the coroutine's frame across the co_await;
// language is not sent, only stored in the session.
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
    // Enterprise matches in either case, level only as the exact text "7". The nil GUID is
    // compared separately because it too has the form of a GUID.
    if (CustomerSoap::value(answer, u"Enterprise").toLower() != QLatin1String("x") ||
        !isPositiveWholeNumber(entity) ||
        CustomerSoap::value(answer, u"level") != QLatin1String("7") ||
        session == QLatin1String(nilGuid) || !isGuid(session)) {
        throw FormatFailure(QStringLiteral("Test entity session not confirmed"));
    }
    // Built apart: g++ 12 cannot take a braced list in co_return.
    QList<Session::Entry> entries{
        {session_key::session, session},
        {session_key::user, CustomerSoap::value(answer, u"user")},
        {session_key::name, CustomerSoap::value(answer, u"Name")},
        {session_key::company, QStringLiteral("x")},
        {session_key::entity, entity},
        {session_key::server, CustomerSoap::value(answer, u"Server")},
        {session_key::level, CustomerSoap::value(answer, u"level")},
        {session_key::country, CustomerSoap::value(answer, u"Country")},
        {session_key::language, language},
        {session_key::test, QStringLiteral("1")},
        {session_key::partner, QStringLiteral("0")},
    };
    co_return Session(std::move(entries));
}

}  // namespace carvela
