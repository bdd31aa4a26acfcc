#pragma once

#include "core/backoffice/xml_document.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <memory>
#include <optional>

namespace carvela {

// Reads a large XML answer on a worker thread while its bytes still arrive,
// so that little of the reading is left once the last byte is in. It takes
// the pieces of the body from the request path (HttpClient::Pieces); once
// they pass `from` bytes, and only for a body that reads as UTF-8, a worker
// reads them as they come. The reading it gives is the one the whole body
// would give; when it has none to be sure of (never started, a second
// attempt, a body that failed to read), finish() says so and the caller
// reads the whole body as before, which also words any failure.
class StreamedReading {
public:
    explicit StreamedReading(qsizetype from);
    ~StreamedReading();  // a reading still under way is dropped
    StreamedReading(const StreamedReading&) = delete;
    StreamedReading& operator=(const StreamedReading&) = delete;

    // The next piece of the body of the given attempt, in order.
    void take(int attempt, const QByteArray& contentType, const QByteArray& piece);
    // Once the body came whole: the document read along the way, or nullopt
    // when there is none (read the whole body instead).
    QCoro::Task<std::optional<XmlDocument>> finish();
    // The body will not come whole (a failure): the worker stops.
    void abandon();
    bool started() const;

    struct Shared;

private:
    void start();

    qsizetype m_from;
    int m_attempt = -1;
    bool m_refused = false;  // not to be read along: a second attempt, not UTF-8
    qsizetype m_size = 0;
    QList<QByteArray> m_early;         // the pieces that came before the reading started
    std::shared_ptr<Shared> m_shared;  // once started
};

}  // namespace carvela
