#pragma once

#include "core/backoffice/row.h"

#include <QWidget>
#include <functional>

class QToolButton;

namespace carvela {

// The small icon buttons of one request: continue and cancel for a draft,
// view for a scheduled transport.
class RequestActionsBar : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> continueDraft;
        std::function<void()> cancel;
        std::function<void()> view;
    };

    RequestActionsBar(const Row& row, bool drafts, const QString& language, bool busy,
                      Handlers handlers, QWidget* parent = nullptr);
};

}  // namespace carvela
