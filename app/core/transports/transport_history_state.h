#pragma once

#include "core/backoffice/read_state.h"
#include "core/transports/status_texts.h"
#include "core/transports/transport_filter.h"

#include <QDate>
#include <QList>
#include <memory>

namespace carvela {

// Everything the transport history or agenda shows, apart from the widgets.
// The page changes it through these operations and then redraws from it.
struct TransportHistoryState {
    bool agenda = false;
    QString initialStatus;
    Period period;
    ReadState read = ReadState::Running;
    std::shared_ptr<const TransportRows> rows = std::make_shared<TransportRows>();
    TransportFilter filter;
    QList<StatusOption> options;  // history mode
    QList<int> shown;             // positions in rows, in the service's order

    // At creation: history from the same day three months back up to
    // tomorrow with the initial status; agenda over the current month.
    static TransportHistoryState initial(bool agenda, const QString& initialStatus,
                                         const QDate& today);

    // Rebuilds the status options from the rows, drops a status filter that
    // is no longer offered, and filters. `previous` is the filter the current
    // `shown` was made with, when known, so that a narrower filter only looks
    // at the rows that passed it.
    void refilter(const StatusTexts& statuses, const QString& allCaption,
                  const TransportFilter* previous = nullptr);

    // A date confirmed in the history's period dialogs; an end before the
    // start becomes the start. The selected day is cleared. The caller reads.
    void setStart(const QDate& day);
    void setEnd(const QDate& day);
    // The agenda calendar moved to another month (the caller reads).
    void showMonth(int year, int month);
    // A day from the agenda's date dialog: selected, and its month the period.
    void chooseDialogDay(const QDate& day);
    // Empties the texts, the status and the selected day; the period stays.
    void clearFilters();
};

}  // namespace carvela
