// Body decoding: a content type line, then the body. Any charset name and
// any bytes give a text or nothing; a text is what the bytes say.
#include "core/backoffice/http_request.h"
#include "fuzz_support.h"

#include <QStringEncoder>

using namespace carvela;
using namespace carvela::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [contentType, body] = headerAndBody(bytes(data, size));
    const QByteArray charset = bodyCharset(contentType);
    const std::optional<QString> text = decodeBody(contentType, body);
    if (!text) {
        return 0;
    }
    const auto encoding = QStringConverter::encodingForName(charset.constData());
    if (encoding == QStringConverter::Latin1) {
        check(text->size() == body.size() && text->toLatin1() == body,
              "ISO-8859-1 maps byte to char");
    } else if (encoding == QStringConverter::Utf8) {
        QByteArray expected = body;
        if (expected.startsWith("\xEF\xBB\xBF")) {
            expected.remove(0, 3);  // the byte order mark is not text
        }
        check(text->toUtf8() == expected, "UTF-8 text is its bytes");
    }
    return 0;
}
