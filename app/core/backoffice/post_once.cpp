/*
 * Posts a body from a forward-only device over its bytes, which refuses a rewind and so cannot be
 * sent a second time. postOnce builds the device, states its length, posts it and then ties its
 * lifetime to the reply.
 */
#include "core/backoffice/post_once.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstring>

namespace carvela {

namespace {

// A read-only body that cannot be rewound.
class OnceOnlyBody final : public QIODevice {
public:
    explicit OnceOnlyBody(QByteArray body) : m_body(std::move(body)) { open(ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    // The base class counts the bytes already read into QIODevice's own buffer; m_position has
    // passed those, so both parts are needed.
    qint64 bytesAvailable() const override {
        return (m_body.size() - m_position) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 left = m_body.size() - m_position;
        // For a sequential device -1 means the end, while 0 would mean that more may come.
        if (left <= 0) {
            return -1;
        }
        const qint64 n = qMin(left, maxSize);
        std::memcpy(data, m_body.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_body;
    qint64 m_position = 0;
};

}  // namespace

QNetworkReply* postOnce(QNetworkAccessManager* manager, QNetworkRequest request,
                        const QByteArray& body) {
    // Sent straight from the device, not from a buffered copy that Qt could rewind.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // A sequential device does not tell its whole size, and Qt needs the length to upload without
    // buffering.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* device = new OnceOnlyBody(body);
    QNetworkReply* reply = manager->post(request, device);
    // post does not take ownership; as the reply's child the device lasts through the upload and
    // is deleted with the reply.
    device->setParent(reply);
    return reply;
}

}  // namespace carvela
