#pragma once

#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

namespace carvela {

// The toolkit's own captions (context menus of text fields, standard dialog
// buttons, the calendar, its file dialog) in the interface language: Qt's
// shipped translations where they exist (qtbase_*, or the older complete
// qt_* of a few locales), and before them the project's own files for the
// locales Qt lacks or covers only in part.
class ToolkitTranslations {
public:
    static ToolkitTranslations& instance();

    // Installs the translations of the locale, replacing the previous ones.
    // Returns false when neither Qt nor the project has any for it (English).
    // The file dialog's captions come from the project's file where Qt has
    // none or an old one (pt_PT, gl, eu, ga, sv, nb).
    bool use(const QLocale& locale);
    QString currentName() const { return m_name; }

private:
    ToolkitTranslations() = default;
    std::unique_ptr<QTranslator> m_translator;  // the project's, asked first
    std::unique_ptr<QTranslator> m_qt;
    QString m_name;
};

}  // namespace carvela
