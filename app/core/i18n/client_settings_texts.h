#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the Settings screen, addressed by position.
class ClientSettingsTexts {
public:
    enum Position {
        Save = 0,
        LanguageHeading,
        Biometric,
        BiometricSubtitle,
        BiometricAutomatic,
        BiometricAutomaticSubtitle,
        Updates,
        UpdatesSubtitle,
        LookHeading,  // the choice of light, dark or the desktop's look
        LookSystem,
        LookLight,
        LookDark,
    };

    explicit ClientSettingsTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](Position position) const { return m_table.at(position); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
