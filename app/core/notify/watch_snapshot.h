#pragma once

#include "core/backoffice/row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace carvela {

// What a look saw, kept in memory only: the transports of the agenda with
// their status, the requests with the carrier's decision, the documents owed.
struct WatchSnapshot {
    struct Transport {
        QString status;       // Estado, trimmed
        QString description;  // Estado_Descricao, trimmed
    };
    struct Request {
        bool validated = false;
        bool rejected = false;
    };
    QHash<QString, Transport> transports;  // by Agenda
    QHash<QString, Request> requests;      // by Pedido
    QHash<QString, bool> documents;        // Documento of each real document owed
    bool documentsRead = false;            // false when the documents were not looked at
};

// What changed between two looks.
struct WatchEvent {
    enum class Kind { TransportStatus, RequestValidated, RequestRejected, DocumentOwed };
    Kind kind = Kind::TransportStatus;
    QString id;  // Agenda, Pedido or Documento
    Row row;     // the row as the later look read it
};

// Each look keeps at most this many items of a kind; an answer with more
// keeps the first ones (no customer has this many open at once).
inline constexpr qsizetype kWatchedItemLimit = 20000;

WatchSnapshot watchSnapshot(const QList<Row>& transports, const QList<Row>& requests,
                            const std::optional<QList<Row>>& documents);

// The events from one look to the next, in the later answers' order:
// transports, then requests, then documents. An item that was not there
// before counts as unvalidated, unrejected and not owed; a transport that was
// not there before has no status to change from.
QList<WatchEvent> watchEvents(const WatchSnapshot& before, const WatchSnapshot& after,
                              const QList<Row>& transports, const QList<Row>& requests,
                              const std::optional<QList<Row>>& documents);

// What a look did not read stays as the looks before saw it: a transport
// that left the agenda's period or a document the look did not read, or no
// longer read because the day moved (a clock set back or forward), is known
// when it comes back, so that its return is no news and a change meanwhile
// is. At most kWatchedItemLimit of each kind; what this look read comes first.
void keepUnread(WatchSnapshot& after, const WatchSnapshot& before);

// The notice of an event in a language (the Session's Lingua). The status
// caption comes from the caller, who knows the status vocabulary.
struct WatchNotice {
    QString title;
    QString body;
    QString target;  // "transport:<Agenda>", "request:<Pedido>", "document:<Documento>"
};
using StatusCaption = std::function<QString(const Row& transport)>;
WatchNotice watchNotice(const WatchEvent& event, const QString& language,
                        const StatusCaption& caption);
// The one notice that stands for the events beyond the ones shown.
WatchNotice moreChangesNotice(qsizetype count, const QString& language);

// Where a clicked notice leads; nullopt for a target this app did not make.
struct WatchTarget {
    enum class Kind { Transport, Request, Document, Agenda };
    Kind kind;
    QString id;
};
std::optional<WatchTarget> parseWatchTarget(const QString& target);

}  // namespace carvela
