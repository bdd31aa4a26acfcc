/*
 * Switches the toolkit's translations to the texts' locale, even for a null part, before setting
 * the part's own locale.
 */
#include "ui/kit/localize.h"

#include "core/i18n/toolkit_translations.h"

#include <QWidget>

namespace carvela {

QWidget* localize(const RequestTexts& texts, QWidget* part) {
    const QLocale held = texts.locale();
    ToolkitTranslations::instance().use(held);
    if (part) {
        part->setLocale(held);
    }
    return part;
}

}  // namespace carvela
