#include "core/i18n/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace carvela {

ToolkitTranslations& ToolkitTranslations::instance() {
    static ToolkitTranslations translations;
    return translations;
}

bool ToolkitTranslations::use(const QLocale& locale) {
    const QString name = locale.name();  // "pt_PT"
    if (name == m_name) {
        return m_translator != nullptr;
    }
    m_name = name;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // The project's own files first (locales Qt does not ship), then Qt's.
    // QTranslator::load tries "qtbase_pt_PT", then "qtbase_pt", then "qtbase".
    const bool loaded = translator->load(QStringLiteral(":/i18n/qtbase_") + name) ||
                        translator->load(QStringLiteral("qtbase_") + name,
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

}  // namespace carvela
