#pragma once

#include "core/assistant/tessel_answer.h"
#include "core/platform/failure.h"

#include <QList>
#include <QString>
#include <optional>

namespace carvela {

// One exchange of this visit.
struct TesselEntry {
    quint64 id = 0;    // stable while the entry lives; widgets find their entry by it
    QString question;  // as sent (trimmed)
    QString progress;  // the latest progress text
    std::optional<TesselAnswer> answer;
    bool pending = true;
    bool failed = false;
    // Failed by the proxy, which has a text of its own.
    std::optional<ProxyFailure::Problem> proxyProblem;
    bool stopped = false;  // the user ended the answer while it streamed
    bool rating = false;   // a rating of this answer is being sent
    // A rating left and its answer was lost or unreadable: it may be stored,
    // so no further rating of this answer is sent.
    bool ratingUnconfirmed = false;
    std::optional<bool> liked;  // the rating last stored
};

// The assistant page's state: the exchanges of this visit, the model and the busy flag.
struct TesselConversation {
    QList<TesselEntry> entries;
    QString model = QStringLiteral("rapido");
    bool busy = false;
    quint64 lastId = 0;

    TesselEntry* find(quint64 id) {
        for (TesselEntry& entry : entries) {
            if (entry.id == id) {
                return &entry;
            }
        }
        return nullptr;
    }
    const TesselEntry* find(quint64 id) const {
        return const_cast<TesselConversation*>(this)->find(id);
    }
    // Appends a pending entry for the question and sets busy.
    TesselEntry& ask(const QString& question) {
        TesselEntry entry;
        entry.id = ++lastId;
        entry.question = question;
        entries.append(entry);
        busy = true;
        return entries.last();
    }
};

}  // namespace carvela
