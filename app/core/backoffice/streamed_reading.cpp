/*
 * Parses a body on a pool thread while its pieces still arrive. take() holds early pieces back
 * until their size passes the threshold, then start() hands them to a worker that pulls from a
 * locked queue through next(). finish() marks the queue's end and awaits the document; abandon()
 * makes the worker's result void. Each way out without a sure result yields nullopt.
 */
#include "core/backoffice/streamed_reading.h"

#include "core/backoffice/http_request.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringConverter>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace carvela {

namespace {

// A worker waits this long for the next piece at most: longer than any
// request may take, so that a reading nobody ends cannot hold its thread.
constexpr auto kLongestWait = std::chrono::minutes(3);

}  // namespace

// Held by both the owner and the worker through a shared_ptr, so it outlives whichever ends first.
// The mutex guards the queue, both flags and the document.
struct StreamedReading::Shared {
    std::mutex mutex;
    std::condition_variable more;
    std::deque<QByteArray> pieces;
    bool ended = false;      // the last piece is in
    bool abandoned = false;  // no more pieces: the answer failed
    std::optional<XmlDocument> document;
    QPromise<void> done;

    // Runs on the worker. Queued pieces are handed out before ended counts, so nothing that
    // arrived ahead of finish() is lost; nullopt tells the parser that its input is over.
    std::optional<QByteArray> next() {
        std::unique_lock lock(mutex);
        if (!more.wait_for(lock, kLongestWait,
                           [this] { return !pieces.empty() || ended || abandoned; })) {
            // A timeout counts as abandonment: the parser would otherwise take the missing pieces
            // for a normal end of input.
            abandoned = true;
        }
        if (abandoned || pieces.empty()) {
            return std::nullopt;  // abandoned: the reading fails and is not used
        }
        QByteArray piece = std::move(pieces.front());
        pieces.pop_front();
        return piece;
    }
};

StreamedReading::StreamedReading(qsizetype from) : m_from(from) {}

StreamedReading::~StreamedReading() {
    abandon();
}

bool StreamedReading::started() const {
    return m_shared != nullptr;
}

void StreamedReading::take(int attempt, const QByteArray& contentType, const QByteArray& piece) {
    if (m_refused) {
        return;
    }
    if (m_attempt < 0) {
        m_attempt = attempt;
        // Only what the reader itself takes as UTF-8 is read along the way.
        m_refused =
            QStringConverter::encodingForName(bodyCharset(contentType)) != QStringConverter::Utf8;
    }
    if (attempt != m_attempt) {
        // The request went again (a proxy's login): the whole body decides.
        m_refused = true;
    }
    if (m_refused) {
        abandon();
        m_early.clear();
        return;
    }
    m_size += piece.size();
    if (m_shared) {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->pieces.push_back(piece);
        }
        m_shared->more.notify_one();
        return;
    }
    m_early.append(piece);
    // The limit must be passed, not just reached: with m_from at 100, pieces of 60 and 40 bytes
    // still wait, and the next byte starts the worker.
    if (m_size > m_from) {
        // The encoding check needs only the opening of the body; a first piece under 256 bytes may
        // cut the declaration short, so then all early pieces are joined.
        const QByteArray head = m_early.first().size() >= 256 ? m_early.first() : m_early.join();
        if (!XmlDocument::readsAsUtf8(head)) {
            m_refused = true;
            m_early.clear();
            return;
        }
        start();
    }
}

void StreamedReading::start() {
    m_shared = std::make_shared<Shared>();
    // No lock is needed yet: the worker that shares this state is started further down.
    m_shared->pieces.assign(m_early.begin(), m_early.end());
    m_early.clear();
    m_shared->done.start();
    QThreadPool::globalInstance()->start([shared = m_shared] {
        std::optional<XmlDocument> document =
            XmlDocument::parseUtf8([&shared] { return shared->next(); });
        {
            // The document is stored under the lock and before done finishes, so whoever awaits
            // done finds it in place. A reading abandoned meanwhile leaves it empty.
            std::lock_guard lock(shared->mutex);
            if (!shared->abandoned) {
                shared->document = std::move(document);
            }
        }
        shared->done.finish();
    });
}

void StreamedReading::abandon() {
    if (!m_shared) {
        return;
    }
    {
        // Once finish() has set ended, the worker has every piece and is left to complete, even if
        // the owner is destroyed.
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->ended) {
            return;
        }
        m_shared->abandoned = true;
        m_shared->pieces.clear();
    }
    m_shared->more.notify_one();
}

QCoro::Task<std::optional<XmlDocument>> StreamedReading::finish() {
    m_early.clear();
    if (!m_shared || m_refused) {
        co_return std::nullopt;
    }
    // The local copy keeps the state alive across the co_await, after which no member of this
    // object is touched.
    const std::shared_ptr<Shared> shared = m_shared;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->abandoned) {
            co_return std::nullopt;
        }
        shared->ended = true;
    }
    shared->more.notify_one();
    co_await shared->done.future();
    std::lock_guard lock(shared->mutex);
    co_return std::move(shared->document);
}

}  // namespace carvela
