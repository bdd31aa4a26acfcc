#pragma once

#include "core/backoffice/session.h"

#include <QString>

namespace carvela {

// The Session's values that screens and services read, read once and typed.
// Screens read these fields, never the wire keys (session_key) themselves.
struct SessionView {
    QString languageCode;        // Lingua through languageCode, "PT" when absent
    QString level;               // Level as received, "" when absent
    QString sessionKey;          // Sessao, "" when absent
    QString name;                // Name, "" when absent
    QString user;                // User, "" when absent
    QString email;               // Email, "" when absent
    QString company;             // Empresa, the customer company's code, "" when absent
    bool financeAccess = false;  // Level is exactly "7"
    bool testSession = false;    // Test is present

    static SessionView of(const Session& session);
};

// The language of a Session as its text tables want it: the raw Lingua, or
// "PT" when absent (tables read it through languageCode themselves).
QString sessionLanguage(const Session& session);

// A copy of the Session in another language.
Session withLanguage(const Session& session, const QString& language);

}  // namespace carvela
