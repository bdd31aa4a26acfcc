#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// The sign-in failure and the test button: one text per code, without the
// substitution of "US" and "BR" and without the Portuguese fallback; any other
// code reads the English texts kept under otherCodes.
class LoginFixedTexts : public TextTable<LoginFixedTexts> {
public:
    static constexpr std::array<std::string_view, 2> keys = {"failed", "test"};
    static const TextLists& lists();
    static constexpr TextRule rule = TextRule::Exact;

    using TextTable::TextTable;
};

// Texts of the Login screen.
class LoginTexts : public TextTable<LoginTexts> {
public:
    static constexpr std::array<std::string_view, 11> keys = {
        "subtitle",        "user",    "password",        "showPassword",
        "hidePassword",    "signIn",  "biometricSignIn", "biometricReason",
        "biometricFailed", "missing", "passwordNotKept"};
    static const TextLists& lists();

    using TextTable::TextTable;

    QString failed() const { return LoginFixedTexts(language())["failed"]; }
    QString test() const { return LoginFixedTexts(language())["test"]; }
};

}  // namespace carvela
