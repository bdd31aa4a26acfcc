#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the Login screen, addressed by position.
class LoginTexts {
public:
    enum Position {
        Subtitle = 0,
        UserLabel,
        PasswordLabel,
        ShowPassword,  // eye button tooltip while hidden
        HidePassword,  // eye button tooltip while shown
        SignIn,
        BiometricSignIn,
        BiometricReason,  // shown by the biometric prompt
        BiometricFailed,
        Missing,          // empty user or password
        PasswordNotKept,  // signed in, but the secret store did not keep the password
    };

    explicit LoginTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](Position position) const { return m_table.at(position); }
    // The sign-in failure and the test button: one text per code, no fallback
    // to Portuguese; a code outside the table reads the English default.
    QString failed() const;
    QString test() const;

    static const TextTableData& data();
    static const QHash<QString, QString>& failedTexts();
    static const QHash<QString, QString>& testTexts();

private:
    TextTable m_table;
};

}  // namespace carvela
