#pragma once

#include <QByteArray>
#include <QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

namespace carvela {

// Posts a body that can be sent only once. Qt sends a request again by itself
// when its connection closes before any answer byte (a kept-alive connection
// the server dropped): a question or a rating would then reach the server
// twice. Here the body comes from a device that cannot rewind, so such a
// request fails (ContentReSendError) instead of going out a second time.
QNetworkReply* postOnce(QNetworkAccessManager* manager, QNetworkRequest request,
                        const QByteArray& body);

}  // namespace carvela
