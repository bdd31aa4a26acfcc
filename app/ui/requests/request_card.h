#pragma once

#include "core/backoffice/row.h"
#include "ui/requests/request_actions_bar.h"

#include <QFrame>

namespace carvela {

// One request as a card: number and status, route, cargo, quantity
// and freights, loading date, guide (when there is one) and its actions.
class RequestCard : public QFrame {
    Q_OBJECT
public:
    RequestCard(const Row& row, bool drafts, const QString& language, bool busy,
                RequestActionsBar::Handlers handlers, QWidget* parent = nullptr);
};

}  // namespace carvela
