#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "ui/requests/request_seams.h"

#include <QWidget>

namespace carvela {

class CustomerRequestForm;

// A draft continued full screen: a title bar ("Continuar #N") over the
// request form. Its back arrow and the form's done button close it.
class DraftView : public QWidget {
    Q_OBJECT
public:
    DraftView(const Session& session, const Row& draft, RequestSeams seams,
              QWidget* parent = nullptr);

    CustomerRequestForm* form() const { return m_form; }

private:
    CustomerRequestForm* m_form;
};

}  // namespace carvela
