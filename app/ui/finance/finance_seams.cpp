/*
 * Supplies the finance page's real outside calls: rows and addresses are read through a finance
 * service, and dates, links and copies go to the platform and kit helpers. Each service call is a
 * coroutine that owns its session, so requests share no state here.
 */
#include "core/finance/finance_service.h"
#include "core/finance/month_end_pack.h"
#include "core/platform/platform.h"
#include "ui/finance/finance_page.h"
#include "ui/finance/month_end_pack_run.h"
#include "ui/kit/date_dialog.h"

namespace carvela {

FinanceSeams FinanceSeams::standard() {
    FinanceSeams seams;
    // The lambdas capture nothing and take their arguments by value, so these live in the
    // coroutine's frame, as the service does, until the awaited read ends.
    seams.read = [](Session session, QString address, bool debt, QString start,
                    QString end) -> QCoro::Task<QList<Row>> {
        const FinanceService service(std::move(session));
        co_return co_await service.read(std::move(address), debt, std::move(start), std::move(end));
    };
    seams.addresses = [](Session session) -> QCoro::Task<QList<Row>> {
        const FinanceService service(std::move(session));
        co_return co_await service.addresses();
    };
    seams.print = [](Session session, Row row) -> QCoro::Task<QUrl> {
        const FinanceService service(std::move(session));
        co_return co_await service.printDocument(std::move(row));
    };
    seams.open = [](QUrl url) { return Platform::urlLauncher().open(std::move(url)); };
    seams.pickDate = [](QWidget* over, QDate initial, QString locale) {
        return pickDateBetween(over, initial, std::move(locale), QDate(1900, 1, 1),
                               QDate(2100, 1, 1));
    };
    seams.today = [] { return QDate::currentDate(); };
    seams.fetchCopy = [](QUrl url) { return fetchPrintableCopy(std::move(url)); };
    return seams;
}

}  // namespace carvela
