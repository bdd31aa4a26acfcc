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
        return m_translator || m_qt;
    }
    m_name = name;
    for (auto* held : {&m_translator, &m_qt}) {
        if (*held) {
            QCoreApplication::removeTranslator(held->get());
            held->reset();
        }
    }
    // Qt's own first, then the project's, which is searched before it: the
    // last installed is asked first. QTranslator::load tries "qtbase_de_DE",
    // then "qtbase_de"; it never goes sideways, so Portugal never reads
    // Brazil's.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + name, folder) ||
        qt->load(QStringLiteral("qt_") + name, folder)) {
        QCoreApplication::installTranslator(qt.get());
        m_qt = std::move(qt);
    }
    auto own = std::make_unique<QTranslator>();
    if (own->load(QStringLiteral(":/i18n/qtbase_") + name)) {
        QCoreApplication::installTranslator(own.get());
        m_translator = std::move(own);
    }
    return m_translator || m_qt;
}

}  // namespace carvela
