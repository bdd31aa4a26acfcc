/*
 * Reduces the rows of a look to tables keyed by id, lists what differs between two such tables,
 * and words each difference as a notice whose target string can be parsed back when it is clicked.
 * The caller builds the new snapshot first, compares it with the old one using the same rows, and
 * then carries older entries over with keepUnread(). Events hold the whole row because a snapshot
 * keeps only the fields that are compared, while a notice also needs places, guide and due date.
 */
#include "core/notify/watch_snapshot.h"

#include "core/backoffice/client_service.h"
#include "core/notify/notify_texts.h"

#include <QRegularExpression>

namespace carvela {

namespace {

// These prefixes build the targets in watchNotice() and are matched again in parseWatchTarget(),
// so both sides change together. They also keep a transport and a request with the same number
// apart in the seen table of watchEvents().
const QString kTransport = QStringLiteral("transport:");
const QString kRequest = QStringLiteral("request:");
const QString kDocument = QStringLiteral("document:");
const QString kAgenda = QStringLiteral("agenda");

// Notices hold a line or two; an answer's text beyond this is cut.
constexpr qsizetype kTitleLimit = 120;
constexpr qsizetype kBodyLimit = 400;

// The result, ellipsis included, never exceeds the limit: a title of 130 characters becomes 119
// plus the ellipsis, 120 in all.
QString limited(QString text, qsizetype limit) {
    if (text.size() > limit) {
        text.truncate(limit - 1);
        text += QChar(0x2026);
    }
    return text;
}

// A real document owed: a positive number, neither a balance line nor cancelled.
bool realDocument(const Row& row, QString* number) {
    bool ok = false;
    // The id is written back from the parsed number, so "007" and "7" are one document.
    // watchSnapshot() and watchEvents() both take ids from here, which makes their lookups agree;
    // number is set only when the result is true.
    const qlonglong value = row.value(QStringLiteral("Documento")).toLongLong(&ok);
    if (!ok || value <= 0 || flag(row.find(QStringLiteral("Sistema"))) ||
        flag(row.find(QStringLiteral("Anulado")))) {
        return false;
    }
    *number = QString::number(value);
    return true;
}

// One missing end still gives a route, with the arrow beside the known end. Only when both are
// empty is the result empty, which lets joined() drop it and watchNotice() try other columns.
QString route(const Row& row, const QString& origin, const QString& destination) {
    const QString from = row.value(origin);
    const QString to = row.value(destination);
    if (from.isEmpty() && to.isEmpty()) {
        return {};
    }
    return from + QStringLiteral(" → ") + to;
}

QString joined(const QStringList& parts) {
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            present << part;
        }
    }
    return present.join(QStringLiteral(" · "));
}

}  // namespace

WatchSnapshot watchSnapshot(const QList<Row>& transports, const QList<Row>& requests,
                            const std::optional<QList<Row>>& documents) {
    WatchSnapshot snapshot;
    for (const Row& row : transports) {
        // The limit counts the entries kept, not the rows read, so repeated ids and rows without
        // one do not use it up.
        if (snapshot.transports.size() >= kWatchedItemLimit) {
            break;
        }
        const QString agenda = row.value(QStringLiteral("Agenda"));
        if (!agenda.isEmpty()) {
            // A repeated Agenda overwrites the earlier entry, so the status of its last row is the
            // one compared.
            snapshot.transports.insert(agenda,
                                       {row.value(QStringLiteral("Estado")).trimmed(),
                                        row.value(QStringLiteral("Estado_Descricao")).trimmed()});
        }
    }
    for (const Row& row : requests) {
        if (snapshot.requests.size() >= kWatchedItemLimit) {
            break;
        }
        const QString number = row.value(QStringLiteral("Pedido"));
        if (!number.isEmpty()) {
            snapshot.requests.insert(number, {flag(row.find(QStringLiteral("Validado"))),
                                              flag(row.find(QStringLiteral("Rejeitado")))});
        }
    }
    if (documents) {
        // Set even when the list is empty: "nothing owed" must stay distinct from "not looked at",
        // or the first document owed later would raise no event.
        snapshot.documentsRead = true;
        for (const Row& row : *documents) {
            if (snapshot.documents.size() >= kWatchedItemLimit) {
                break;
            }
            QString number;
            if (realDocument(row, &number)) {
                snapshot.documents.insert(number, true);
            }
        }
    }
    return snapshot;
}

QList<WatchEvent> watchEvents(const WatchSnapshot& before, const WatchSnapshot& after,
                              const QList<Row>& transports, const QList<Row>& requests,
                              const std::optional<QList<Row>>& documents) {
    QList<WatchEvent> events;
    QHash<QString, bool> seen;  // an id repeated in one answer gives one event
    for (const Row& row : transports) {
        const QString agenda = row.value(QStringLiteral("Agenda"));
        // Both sides of the comparison come from the snapshots; the rows give the order and the
        // content of the event. An id is missing from the later snapshot when it is empty or fell
        // beyond the item limit, and such a row is skipped.
        const auto now = after.transports.constFind(agenda);
        const auto then = before.transports.constFind(agenda);
        if (now == after.transports.cend() || then == before.transports.cend() ||
            seen.contains(kTransport + agenda)) {
            continue;
        }
        // Either field is enough, so a new description under an unchanged code is also news.
        if (now->status != then->status || now->description != then->description) {
            seen.insert(kTransport + agenda, true);
            events.append({WatchEvent::Kind::TransportStatus, agenda, row});
        }
    }
    for (const Row& row : requests) {
        const QString number = row.value(QStringLiteral("Pedido"));
        const auto now = after.requests.constFind(number);
        if (now == after.requests.cend() || seen.contains(kRequest + number)) {
            continue;
        }
        // value() gives a default Request, both flags false, for a number not known before, so a
        // request first seen already validated is reported. From neither flag to both, only the
        // rejection is.
        const WatchSnapshot::Request then = before.requests.value(number);
        // A rejection outweighs a validation that came with it.
        if (now->rejected && !then.rejected) {
            events.append({WatchEvent::Kind::RequestRejected, number, row});
        } else if (now->validated && !now->rejected && !then.validated) {
            events.append({WatchEvent::Kind::RequestValidated, number, row});
        } else {
            continue;
        }
        seen.insert(kRequest + number, true);
    }
    // Documents count only when both looks read them.
    if (documents && before.documentsRead && after.documentsRead) {
        // Had the look before not read documents, its empty table would make the whole list appear
        // new.
        for (const Row& row : *documents) {
            QString number;
            if (!realDocument(row, &number) || !after.documents.contains(number) ||
                before.documents.contains(number) || seen.contains(kDocument + number)) {
                continue;
            }
            seen.insert(kDocument + number, true);
            events.append({WatchEvent::Kind::DocumentOwed, number, row});
        }
    }
    return events;
}

// Fills the new snapshot with older transports and documents; the requests stay as this look read
// them.
void keepUnread(WatchSnapshot& after, const WatchSnapshot& before) {
    for (auto it = before.transports.cbegin();
         it != before.transports.cend() && after.transports.size() < kWatchedItemLimit; ++it) {
        // An entry from this look holds the newer status and must not be replaced by the old one.
        if (!after.transports.contains(it.key())) {
            after.transports.insert(it.key(), it.value());
        }
    }
    if (!before.documentsRead) {
        return;
    }
    // The old set is kept and marked as read, so a look without documents does not break the
    // chain. With 7 owed, then a look without documents, then 7 and 9, only 9 is reported.
    if (!after.documentsRead) {
        after.documents = before.documents;
        after.documentsRead = true;
        return;
    }
    for (auto it = before.documents.cbegin();
         it != before.documents.cend() && after.documents.size() < kWatchedItemLimit; ++it) {
        // No test for presence is needed as with transports: the value is true for every document,
        // so writing it again changes nothing.
        after.documents.insert(it.key(), true);
    }
}

WatchNotice watchNotice(const WatchEvent& event, const QString& language,
                        const StatusCaption& caption) {
    const NotifyTexts texts(language);
    const Row& row = event.row;
    const QString guide = row.value(QStringLiteral("Guia_Transporte"));
    const QString guideText = guide.isEmpty() ? QString() : texts["guide"].arg(guide);
    WatchNotice notice;
    switch (event.kind) {
        case WatchEvent::Kind::TransportStatus: {
            // The wording falls back in steps: the caller's caption, then the row's description,
            // then the bare status code.
            QString status = caption ? caption(row) : QString();
            if (status.isEmpty()) {
                status = row.value(QStringLiteral("Estado_Descricao"));
            }
            if (status.isEmpty()) {
                status = row.value(QStringLiteral("Estado"));
            }
            QString places =
                route(row, QStringLiteral("Cidade_Origem"), QStringLiteral("Cidade_Destino"));
            // City names are preferred; the names of the two parties step in only when both cities
            // are empty.
            if (places.isEmpty()) {
                places = route(row, QStringLiteral("Nome_Origem"), QStringLiteral("Nome_Destino"));
            }
            // Both values go into one arg() call, which replaces the markers in a single pass.
            // With chained calls, a "%2" inside the first value would be taken for a marker.
            notice.title = texts["transportStatus"].arg(event.id, status);
            notice.body = joined({places, guideText});
            notice.target = kTransport + event.id;
            break;
        }
        case WatchEvent::Kind::RequestValidated:
        case WatchEvent::Kind::RequestRejected:
            notice.title =
                (event.kind == WatchEvent::Kind::RequestValidated ? texts["requestValidated"]
                                                                  : texts["requestRejected"])
                    .arg(event.id);
            notice.body =
                joined({route(row, QStringLiteral("Nome_Origem"), QStringLiteral("Nome_Destino")),
                        guideText});
            notice.target = kRequest + event.id;
            break;
        case WatchEvent::Kind::DocumentOwed: {
            // Keeps the first ten characters, the length of a yyyy-MM-dd date, so a time that
            // follows is dropped.
            const QString due = row.value(QStringLiteral("Data_Vencimento")).left(10);
            notice.title = texts["documentOwed"].arg(event.id);
            notice.body = joined({row.value(QStringLiteral("Descricao")),
                                  due.isEmpty() ? QString() : texts["due"].arg(due)});
            notice.target = kDocument + event.id;
            break;
        }
    }
    // Cut last, when the row's texts are already filled in. The target is left whole, since
    // parseWatchTarget() has to read its id back.
    notice.title = limited(notice.title, kTitleLimit);
    notice.body = limited(notice.body, kBodyLimit);
    return notice;
}

// The count is of the events left out, not of all events. They may be of several kinds, so the
// target is the agenda and not a single item.
WatchNotice moreChangesNotice(qsizetype count, const QString& language) {
    const NotifyTexts texts(language);
    return {texts["moreChanges"].arg(count), texts["moreChangesBody"], kAgenda};
}

std::optional<WatchTarget> parseWatchTarget(const QString& target) {
    if (target == kAgenda) {
        return WatchTarget{WatchTarget::Kind::Agenda, {}};
    }
    const std::pair<const QString*, WatchTarget::Kind> kinds[] = {
        {&kTransport, WatchTarget::Kind::Transport},
        {&kRequest, WatchTarget::Kind::Request},
        {&kDocument, WatchTarget::Kind::Document},
    };
    // The prefixes exclude one another, so once one matches, a bad id ends the search.
    for (const auto& [prefix, kind] : kinds) {
        if (!target.startsWith(*prefix)) {
            continue;
        }
        // "request:482" gives the kind Request and the id "482", while "request:" and
        // "request:12a" give nullopt.
        const QString id = target.mid(prefix->size());
        // Ids are the back office's numbers: digits only, and short.
        static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
        if (!number.match(id).hasMatch()) {
            return std::nullopt;
        }
        return WatchTarget{kind, id};
    }
    return std::nullopt;
}

}  // namespace carvela
