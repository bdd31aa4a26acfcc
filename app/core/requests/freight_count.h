#pragma once

#include "core/i18n/request_texts.h"

#include <QString>
#include <optional>

namespace carvela {

// The number of freights of a request: a whole number from 1 to 99.
class FreightCount {
public:
    // The message for an unusable text, nullopt when it is valid.
    static std::optional<QString> validate(const QString& text, const RequestTexts& texts);
    // The input filter: an edit stays when its new text is empty or one or
    // two digits; otherwise the previous text stays.
    static bool acceptsEdit(const QString& text);
};

}  // namespace carvela
