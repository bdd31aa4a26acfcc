#include "frame/request_texts.h"

#include "frame/languages.h"
#include "frame/toolkit_translations.h"
#include "service/soap_client.h"

#include <QWidget>

namespace carvela {

QString RequestTexts::code() const { return CustomerSoap::languageCode(m_language); }

QLocale RequestTexts::locale() const { return localeOfCode(code()); }

QWidget* RequestTexts::localize(QWidget* part) const {
    const QLocale held = locale();
    ToolkitTranslations::instance().use(held);
    if (part) {
        part->setLocale(held);
    }
    return part;
}

}  // namespace carvela
