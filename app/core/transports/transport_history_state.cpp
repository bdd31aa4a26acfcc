/*
 * Builds the state of the transport list and changes it in two steps. The date and filter
 * operations touch only period and filter; shown and options stay as they were until refilter()
 * derives them again from the current rows.
 */
#include "core/transports/transport_history_state.h"

namespace carvela {

TransportHistoryState TransportHistoryState::initial(bool agenda, const QString& initialStatus,
                                                     const QDate& today) {
    TransportHistoryState state;
    state.agenda = agenda;
    // The agenda ignores the given status, so its filter starts with every status.
    state.initialStatus = agenda ? QString() : initialStatus;
    state.period = agenda ? monthPeriod(today) : historyPeriod(today);
    state.filter.status = state.initialStatus;
    return state;
}

void TransportHistoryState::refilter(const StatusTexts& statuses, const QString& allCaption,
                                     const TransportFilter* previous) {
    if (!agenda) {
        options = rows->statusOptions(initialStatus, statuses, allCaption);
        const bool offered = std::any_of(options.cbegin(), options.cend(),
                                         [&](const auto& o) { return o.value == filter.status; });
        if (!offered) {
            filter.status.clear();
        }
    }
    // Compared after the status check: if "F" was just dropped, the filter has widened and the old
    // positions can't be reused. Pass no previous after replacing rows, since shown indexes the
    // old ones.
    const bool narrower = previous && filterNarrows(*previous, filter);
    const QList<int> before = narrower ? shown : QList<int>();
    shown = rows->filter(filter, narrower ? &before : nullptr);
}

void TransportHistoryState::setStart(const QDate& day) {
    period.start = day;
    if (period.end < period.start) {
        period.end = period.start;
    }
    filter.selectedDay.reset();
}

void TransportHistoryState::setEnd(const QDate& day) {
    period.end = day;
    // With a start of 10 May, choosing 5 May gives 10 to 10 May.
    if (period.end < period.start) {
        period.end = period.start;
    }
    filter.selectedDay.reset();
}

void TransportHistoryState::showMonth(int year, int month) {
    period = monthPeriod(QDate(year, month, 1));
    filter.selectedDay.reset();
}

void TransportHistoryState::chooseDialogDay(const QDate& day) {
    period = monthPeriod(day);
    filter.selectedDay = day;
}

void TransportHistoryState::clearFilters() {
    // The status becomes empty, not initialStatus again.
    filter = TransportFilter{};
}

}  // namespace carvela
