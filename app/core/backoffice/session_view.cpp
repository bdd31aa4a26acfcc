/*
 * Reads a Session's text entries into one typed struct and holds the default language. The view
 * takes its language from sessionLanguage, so both follow the same fallback.
 */
#include "core/backoffice/session_view.h"

#include "core/i18n/languages.h"

namespace carvela {

namespace {
QString text(const Session& session, const char16_t* key) {
    return session.valueOr(QString::fromUtf16(key), QString());
}
}  // namespace

SessionView SessionView::of(const Session& session) {
    SessionView view;
    // The qualified name is needed: inside SessionView, plain languageCode would find the data
    // member, not the function.
    view.languageCode = carvela::languageCode(sessionLanguage(session));
    view.level = text(session, session_key::level);
    view.sessionKey = text(session, session_key::session);
    view.name = text(session, u"Name");
    view.user = text(session, u"User");
    view.email = text(session, u"Email");
    view.company = text(session, u"Empresa");
    // Compared as text, not as a number: "07" gives no finance access.
    view.financeAccess = view.level == QLatin1String("7");
    // Presence alone counts, even with an empty value.
    view.testSession = session.contains(QStringLiteral("Test"));
    return view;
}

QString sessionLanguage(const Session& session) {
    return session.valueOr(QString::fromUtf16(session_key::language), QStringLiteral("PT"));
}

Session withLanguage(const Session& session, const QString& language) {
    return session.with(QString::fromUtf16(session_key::language), language);
}

}  // namespace carvela
