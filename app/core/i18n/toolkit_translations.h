#pragma once

#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

namespace carvela {

// The toolkit's own captions (context menus of text fields, standard dialog
// buttons, the calendar) in the interface language: Qt's shipped translations
// where they exist, the project's own files for the other locales.
class ToolkitTranslations {
public:
    static ToolkitTranslations& instance();

    // Installs the translations of the locale, replacing the previous ones.
    // Returns false when neither Qt nor the project has any for it (English).
    bool use(const QLocale& locale);
    QString currentName() const { return m_name; }

private:
    ToolkitTranslations() = default;
    std::unique_ptr<QTranslator> m_translator;
    QString m_name;
};

}  // namespace carvela
