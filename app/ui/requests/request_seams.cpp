/*
 * Fills the seams with the real dialogs, clock, services and navigation, while the export and
 * transport seams keep their default initialisers.
 */
#include "ui/requests/request_seams.h"

#include "core/backoffice/client_service.h"
#include "ui/kit/navigator.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/request_dialogs.h"

namespace carvela {

RequestSeams RequestSeams::standard() {
    RequestSeams seams;
    seams.ask = askQuestion;
    seams.pickDate = pickLoadingDate;
    seams.now = [] { return QDateTime::currentDateTime(); };
    seams.post = soapSavePost();
    seams.combined = [](Session session) { return TransportService::combined(std::move(session)); };
    seams.requests = [](Session session) -> QCoro::Task<QList<Row>> {
        // The service is a local of the coroutine, so it stays alive in the coroutine's frame
        // until the awaited answer arrives.
        const ClientService service(std::move(session));
        co_return co_await service.requests();
    };
    seams.cancel = [](Session session, QString request) -> QCoro::Task<void> {
        const ClientService service(std::move(session));
        co_await service.cancel(std::move(request));
    };
    seams.openView = [](QWidget* from, QWidget* view) {
        if (Navigator* navigator = Navigator::of(from)) {
            navigator->push(view);
        } else {
            // With no page stack to hold it, the view is shown directly and deletes itself on
            // closing.
            view->setAttribute(Qt::WA_DeleteOnClose);
            view->show();
        }
    };
    seams.closeView = [](QWidget* view) {
        Navigator* navigator = Navigator::of(view);
        // Popping takes the top page, so a view that is not on top is closed directly instead.
        if (navigator && navigator->top() == view) {
            navigator->pop();
        } else {
            view->close();
        }
    };
    return seams;
}

}  // namespace carvela
