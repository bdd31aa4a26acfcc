/*
 * Turns a session's text entries into typed fields; the raw language goes through sessionLanguage
 * before languageCode makes it a code.
 */
#include "core/backoffice/session_view.h"

#include "core/i18n/languages.h"

namespace carvela {

namespace {
QString text(const Session& session, const QString& key) {
    return session.valueOr(key, QString());
}
}  // namespace

SessionView SessionView::of(const Session& session) {
    SessionView view;
    // Needs the qualifier: inside this member function, plain languageCode names the QString
    // field, which cannot be called.
    view.languageCode = carvela::languageCode(sessionLanguage(session));
    view.level = text(session, session_key::level);
    view.sessionKey = text(session, session_key::session);
    view.name = text(session, session_key::name);
    view.user = text(session, session_key::user);
    view.email = text(session, session_key::email);
    view.company = text(session, session_key::company);
    // Compared as text, not as a number: "07" gives false.
    view.financeAccess = view.level == QLatin1String("7");
    view.testSession = session.contains(session_key::test);
    return view;
}

QString sessionLanguage(const Session& session) {
    return session.valueOr(session_key::language, QStringLiteral("PT"));
}

// Stores language as given; SessionView::of converts it when read.
Session withLanguage(const Session& session, const QString& language) {
    return session.with(session_key::language, language);
}

}  // namespace carvela
