// The notification watch's comparison: two looks made from the input (few
// ids and statuses, so that they meet), compared. The same look twice tells
// nothing; every event names an item of the later look that changed in the
// way its kind says, once, in the answers' order; the count of status events
// agrees with a plain count; every notice stays within its limits.
#include "core/notify/watch_snapshot.h"
#include "fuzz_support.h"

#include <QSet>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

// Six entries, as in kFlags, so one byte can choose from either list; the padded and empty texts
// go in as they stand, untrimmed.
const char* const kStatuses[] = {"P", "C", "F", " F ", "", "X"};
const char* const kFlags[] = {"", "0", "1", "true", " TRUE ", "x"};
const char* const kLanguages[] = {"PT", "GB", "DE", "FI", "XX"};

struct Look {
    QList<Row> transports;
    QList<Row> requests;
    // Unset means the look did not read documents, which differs from a look that read them and
    // found an empty list.
    std::optional<QList<Row>> documents;
};

// Three bytes an item: what it is, its id, its values.
Look lookOf(const QByteArray& input) {
    Look look;
    // The low bit of the first byte alone decides whether documents were read; an empty input
    // leaves them unread.
    if (!input.isEmpty() && (input.front() & 1)) {
        look.documents = QList<Row>();
    }
    // Items start after the flag byte, and one or two bytes left over at the end are dropped.
    for (qsizetype i = 1; i + 2 < input.size(); i += 3) {
        const auto kind = static_cast<unsigned char>(input[i]) % 3;
        // Ids run from -1 to 10, so items repeat within a look and meet across looks: byte 0 gives
        // "-1", bytes 13 and 25 both give "0".
        const QString id = QString::number(static_cast<unsigned char>(input[i + 1]) % 12 - 1);
        const auto value = static_cast<unsigned char>(input[i + 2]);
        // One value byte fills two fields through different shifts. For value 9, shift 0 picks
        // entry 9 % 6 = 3 and shift 3 picks entry 1, so a transport gets " F " and "C".
        const auto pick = [value](const auto& list, int shift) {
            return QString::fromLatin1(list[(value >> shift) % std::size(list)]);
        };
        if (kind == 0) {
            // The city is 0 to 240 characters long, in steps of 40, so it can exceed a notice's
            // 120-character title limit.
            look.transports.append(Row{{"Agenda", id},
                                       {"Estado", pick(kStatuses, 0)},
                                       {"Estado_Descricao", pick(kStatuses, 3)},
                                       {"Cidade_Origem", QString(value % 7 * 40, 'c')}});
        } else if (kind == 1) {
            look.requests.append(
                Row{{"Pedido", id}, {"Validado", pick(kFlags, 0)}, {"Rejeitado", pick(kFlags, 3)}});
        } else if (look.documents) {
            // The description reaches 480 characters, more than the 400 a notice body may hold.
            look.documents->append(Row{{"Documento", id},
                                       {"Sistema", pick(kFlags, 0)},
                                       {"Anulado", pick(kFlags, 3)},
                                       {"Descricao", QString(value % 5 * 120, 'd')}});
        }
    }
    return look;
}

WatchSnapshot snapshotOf(const Look& look) {
    return watchSnapshot(look.transports, look.requests, look.documents);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = bytes(data, size);
    const qsizetype half = input.indexOf('\n');
    // Without a line feed the whole input is the earlier look, and the later one is empty with its
    // documents unread. Only the first line feed splits, so byte 10 can occur in the later look
    // but not in the earlier.
    const Look before = lookOf(half < 0 ? input : input.left(half));
    const Look after = lookOf(half < 0 ? QByteArray() : input.mid(half + 1));
    const WatchSnapshot then = snapshotOf(before);
    const WatchSnapshot now = snapshotOf(after);

    check(watchEvents(now, now, after.transports, after.requests, after.documents).isEmpty(),
          "the same look twice tells nothing");

    const QList<WatchEvent> events =
        watchEvents(then, now, after.transports, after.requests, after.documents);
    QSet<QString> told;
    int order = 0;
    for (const WatchEvent& event : events) {
        // Validated and rejected requests share rank 1, so they may come in either order among
        // themselves.
        const int rank = event.kind == WatchEvent::Kind::TransportStatus ? 0
                         : event.kind == WatchEvent::Kind::DocumentOwed  ? 2
                                                                         : 1;
        check(rank >= order, "transports, then requests, then documents");
        order = rank;
        // The rank keeps a transport and a request with the same id apart, as "0:5" and "1:5". It
        // also means one request cannot be told as both validated and rejected.
        const QString key = QString::number(rank) + QLatin1Char(':') + event.id;
        check(!told.contains(key), "an item is told once");
        told.insert(key);
        switch (event.kind) {
            case WatchEvent::Kind::TransportStatus: {
                check(now.transports.contains(event.id) && then.transports.contains(event.id),
                      "a status change needs the transport in both looks");
                const auto a = then.transports.value(event.id);
                const auto b = now.transports.value(event.id);
                check(a.status != b.status || a.description != b.description,
                      "a status change changed the status");
                break;
            }
            case WatchEvent::Kind::RequestValidated:
                // Unlike a transport, a request need not be in the earlier look.
                check(now.requests.value(event.id).validated &&
                          !now.requests.value(event.id).rejected &&
                          !then.requests.value(event.id).validated,
                      "a validation is new and not rejected");
                break;
            case WatchEvent::Kind::RequestRejected:
                check(now.requests.value(event.id).rejected &&
                          !then.requests.value(event.id).rejected,
                      "a rejection is new");
                break;
            case WatchEvent::Kind::DocumentOwed:
                // Had the earlier look not read documents, each one in the later look would seem
                // new.
                check(then.documentsRead && now.documentsRead,
                      "documents count only when both looks read them");
                check(now.documents.contains(event.id) && !then.documents.contains(event.id),
                      "a document owed is new");
                break;
        }
        for (const char* language : kLanguages) {
            const WatchNotice notice = watchNotice(event, QString::fromLatin1(language), {});
            check(notice.title.size() <= 120 && notice.body.size() <= 400,
                  "a notice stays within its limits");
        }
    }

    // A plain count: transports in both looks whose status or description differ.
    int changed = 0;
    // Rows can repeat an id, while an event for it may come only once, so each id counts once here
    // too.
    QSet<QString> counted;
    for (const Row& row : after.transports) {
        const QString id = row.value("Agenda");
        if (counted.contains(id) || !now.transports.contains(id) || !then.transports.contains(id)) {
            continue;
        }
        counted.insert(id);
        // The snapshots' values are compared, not the rows' raw texts, so the count follows
        // whatever form the snapshot keeps.
        const auto a = then.transports.value(id);
        const auto b = now.transports.value(id);
        changed += (a.status != b.status || a.description != b.description) ? 1 : 0;
    }
    int statusEvents = 0;
    for (const WatchEvent& event : events) {
        statusEvents += event.kind == WatchEvent::Kind::TransportStatus ? 1 : 0;
    }
    // The event loop has shown the told transports to be distinct and really changed, so equal
    // totals leave no room for a missed one.
    check(statusEvents == changed, "every changed transport is told");
    return 0;
}
