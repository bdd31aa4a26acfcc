#pragma once

#include "core/i18n/request_texts.h"

class QWidget;

namespace carvela {

// Shows a part of a screen with the texts' locale and the toolkit's own
// translations for it; returns the same part.
QWidget* localize(const RequestTexts& texts, QWidget* part);

}  // namespace carvela
