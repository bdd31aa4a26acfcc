#pragma once

#include "core/assistant/tessel_texts.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace carvela {

// The assistant page's questions, over its window and answered through the
// kit's dialog answer. Each dialog is owned by the window, not the page: it
// outlives a page that goes away meanwhile, and is deleted once answered.

// Whether to clear the conversation; false when cancelled or dismissed.
QCoro::Task<bool> askToClearConversation(QWidget* over, TesselTexts texts);
// The comment of an unhelpful rating (at most 2,000 characters); nullopt
// when cancelled or dismissed.
QCoro::Task<std::optional<QString>> askForRatingComment(QWidget* over, TesselTexts texts);

}  // namespace carvela
