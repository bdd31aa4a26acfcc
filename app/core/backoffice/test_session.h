#pragma once

#include "core/backoffice/client_service.h"
#include "core/backoffice/session.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace carvela {

// Opens the session of the carrier's test service, without credentials.
class TestAccess {
public:
    // Fails with FormatFailure "Test API not selected", sending nothing,
    // unless test mode is on and the test endpoint is current; with
    // FormatFailure "Test entity session not confirmed" for an answer that
    // is not the test entity.
    static QCoro::Task<Session> open(QString language, BackofficeContext context = {});
};

}  // namespace carvela
